#pragma once
// The game's thin front to the ad manager: shows a rewarded video or an interstitial for a named
// position, tells the caller whether one started, and hints with a toast when no video is ready.
// Persistent singleton component; main thread only (the manager delivers callbacks there).

#include "ads/AdInfo.h"
#include "ads/AdManager.h"

#include "framework/singleton/SingletonComponent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace NewLogic {

class PuzzleADManager : public VeskGames::Singleton::SingletonComponent<PuzzleADManager> {
public:
    using RewardCallback = std::function<void(const std::optional<VeskGames::ad::AdInfo>& adInfo)>;
    using CloseCallback = std::function<void()>;

    static constexpr const char* LoadingTip = "The Video is loading please try again later!";
    static constexpr const char* NetworkErrorTip = "Network Error";

    // What the facade depends on; a member left empty takes the game's own (the ad manager's
    // instance, the plug-in's toast, a reachable network).
    struct Services {
        std::function<VeskGames::ad::AdManager*()> manager;
        std::function<void(std::string_view text)> showToast;
        std::function<bool()> networkReachable;
    };

    void SetServices(Services value) { services = std::move(value); }

    // Fills the ad manager's empty screen and start-up seams: the native slot measured by
    // NativeADSizeCalc and the return-to-foreground splash.
    static void FillManagerServices(VeskGames::ad::AdManager::Services& managerServices);

    // True when a rewarded video was asked to show; callback (may be null) hears the close.
    bool ShowRewardVideo(const std::string& position, RewardCallback callback, bool needTips);
    // True when an interstitial was asked to show; callback (may be null) hears the close.
    bool ShowInterstitialVideo(const std::string& position, CloseCallback callback);
    // Plays or pauses the audio source of the scene object named "Music".
    void SetBackMusic(bool state);

    // Rewarded requests in a row that found no ready video.
    std::int32_t failedShowCount = 0;

    // Through the seams above.
    VeskGames::ad::AdManager* Manager() const;
    void Toast(std::string_view text) const;
    bool NetworkReachable() const;

private:

    Services services;
};

// Logging hooks of the reward library.
class RewardLib {
public:
    RewardLib() = delete;
    static void Init();
    static void ShowReward();
};

} // namespace NewLogic
