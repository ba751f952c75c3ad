#pragma once
// Hands the return-to-foreground listener to the Android application class, so coming back to
// the game shows the app-open ad. Persistent singleton component; main thread only.

#include "framework/singleton/SingletonComponent.h"

#include <memory>

namespace VeskGames::ad {

class SplashApplicationStateListener;

class ReenterAd : public VeskGames::Singleton::SingletonComponent<ReenterAd> {
public:
    static constexpr const char* ApplicationClass = "cn.vesk.game.android.MyApplication";

    // Makes the component with a new listener (the ad manager's start-up, when both the splash
    // and the re-enter ad are on).
    static void Install();

    void Init() {}

    std::shared_ptr<SplashApplicationStateListener> StateListener;

protected:
    void Start() override;
};

} // namespace VeskGames::ad
