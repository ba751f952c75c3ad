#pragma once
// The Java application-state listener that shows the app-open ad when the game comes back to the
// foreground. Java calls onForeground on its own thread; it only logs and posts the show to the
// main thread, where the ad manager decides whether enough time has passed.

#include "platform/java/JavaProxy.h"

namespace VeskGames::ad {

class SplashApplicationStateListener final : public platform::java::JavaProxy {
public:
    static constexpr const char* JavaInterface = "cn.vesk.game.android.ApplicationStateListener";

    // Create with std::make_shared and hand over as platform::java::JavaObject(listener).
    SplashApplicationStateListener();

    static void onForeground();
};

} // namespace VeskGames::ad
