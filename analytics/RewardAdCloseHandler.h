#pragma once
// The gate every rewarded video passes when it closes with its reward: counts the closes in the
// preferences, starts the attribution services once their condition holds, reports the
// registration once and fires each configured conversion event once per installation.
// Plain process-wide singleton; main thread only. Its entries never throw.

#include "engine/core/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace VeskGames::Config {
class IGameConfig;
}

// What the gate reads of a closed rewarded video (the ad layer's close record carries more).
struct RewardAdCloseInfo {
    double ecpm = 0;
    double price = 0;  // the ad's revenue; 0 when the network gave none
};

class RewardAdCloseHandler {
public:
    // The time now (UTC); replaceable so that the time-based conditions can be tested.
    using Clock = std::function<engine::DateTime()>;

    static constexpr const char* RVEventKey = "RVEven";
    static constexpr const char* trackIoKey = "trackIo";
    static constexpr const char* shuShuKey = "shushu";
    static constexpr const char* USER_SEED_KEY = "__UserSeed__";
    static constexpr const char* ContributionKey = "contribution";          // float, sum of prices
    static constexpr const char* AdConditionTimesKey = "AdConditionTimes";  // closes at the ecpm threshold
    static constexpr const char* TrackingRegisterKey = "TrackingRegister";  // 1 once registered

    RewardAdCloseHandler() = default;
    RewardAdCloseHandler(const RewardAdCloseHandler&) = delete;
    RewardAdCloseHandler& operator=(const RewardAdCloseHandler&) = delete;

    // Created on first use.
    static RewardAdCloseHandler& Instance();

    // Start-up after the first scene: subscribes Init and RemoteInit to the configuration events,
    // restarts the attribution services an earlier run started, and stores the registration time
    // on the first run.
    static void OnStartupAfterFirstScene();
    // The native debug tip (shown only when native tips are on) and a log line.
    static void ShowTips(std::string_view text);
    // Whether this process has started the attribution services.
    static bool IsTrackingIOInit() { return trackingIOIsInit; }
    // Back to a fresh process: a new instance on the next Instance(), services not started (tests).
    static void Reset();

    // The configuration handed to Init; nullptr (after the tip "GameConfig Error Null") before.
    VeskGames::Config::IGameConfig* GameConfig();

    // Called by the ad manager after each rewarded close, after the caller's own close callback
    // and before the reward-close actions; nullptr when there is no ad information. Any failure
    // inside is logged here and never reaches the caller.
    void CloseHandler(const RewardAdCloseInfo* adInfo);
    // The same for any close record with `ecpm` and `price` members (the ad layer's).
    template <class CloseRecord>
    void CloseHandler(const CloseRecord* adInfo)
    {
        if (!adInfo) return CloseHandler(static_cast<const RewardAdCloseInfo*>(nullptr));
        const RewardAdCloseInfo info{.ecpm = static_cast<double>(adInfo->ecpm), .price = static_cast<double>(adInfo->price)};
        CloseHandler(&info);
    }

    // Handlers of "a configuration is loaded" and "the remote configuration is in force": keep
    // the configuration (not owned; the loader keeps every entry it chose) and run the start
    // check on the next frame. Failures are logged.
    void Init(VeskGames::Config::IGameConfig& config);
    void RemoteInit(VeskGames::Config::IGameConfig& config);

    void SetClock(Clock clock);

private:
    void Configure(VeskGames::Config::IGameConfig& config, const char* what);
    void CountClose(const VeskGames::Config::IGameConfig& config, const RewardAdCloseInfo& adInfo);
    void CheckTrackIOInit(const RewardAdCloseInfo* adInfo);
    [[nodiscard]] bool ShouldTrackIOInit(const VeskGames::Config::IGameConfig& config, const RewardAdCloseInfo* adInfo);
    void TrackIOInit();
    void CheckRegister(const VeskGames::Config::IGameConfig& config);
    void CheckConversions(const VeskGames::Config::IGameConfig& config);
    void CheckOlderConditions(const VeskGames::Config::IGameConfig& config, std::int64_t elapsedSeconds);
    void LogCounters(std::string_view prefix) const;

    void EnsureRegistrationTime();
    // The registration time in Unix seconds, stored first when missing.
    [[nodiscard]] std::int64_t RegistrationSeconds();
    [[nodiscard]] std::int64_t SecondsSinceRegistration();
    [[nodiscard]] float UserSeed();
    [[nodiscard]] engine::DateTime Now() const;

    VeskGames::Config::IGameConfig* gameConfig = nullptr;
    Clock clock;
    static inline std::unique_ptr<RewardAdCloseHandler> instance;
    static inline bool trackingIOIsInit = false;
};
