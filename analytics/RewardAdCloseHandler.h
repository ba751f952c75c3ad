#pragma once
// The gate after every rewarded video closed with its reward: keeps the reward counters, starts
// the attribution SDKs once their count or configured Lua condition is met, makes the one-time
// register call and fires the configured conversion events once each. One per process
// (Instance), made by its start-up hook; main thread.

#include "analytics/DataTracker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace VeskGames::BuildTools::Config {
class AppConfig;
}
namespace VeskGames::Config {
class IGameConfig;
}

class RewardAdCloseHandler {
public:
    // What the ad network told about the closed video; zeros when it gave nothing.
    struct RewardAdInfo {
        double ecpm = 0;
        double price = 0;
    };
    // The tracking manager's entries the gate calls (replaceable for tests).
    struct TrackingActions {
        std::function<void(const std::string& eventName, const VeskGames::Tracking::TrackParameters* parameters)> trackEvent;
        std::function<void()> trackingIOManualInit;
        std::function<void()> trackingRegister;
    };
    // Unix milliseconds now; replaceable for tests.
    using Clock = std::function<std::int64_t()>;

    static constexpr const char* RVEventKey = "RVEven";
    static constexpr const char* trackIoKey = "trackIo";
    static constexpr const char* shuShuKey = "shushu";
    static constexpr const char* USER_SEED_KEY = "__UserSeed__";
    static constexpr const char* ContributionKey = "contribution";
    static constexpr const char* AdConditionTimesKey = "AdConditionTimes";
    static constexpr const char* TrackingRegisterKey = "TrackingRegister";

    // The configuration must outlive the gate.
    RewardAdCloseHandler(const VeskGames::BuildTools::Config::AppConfig& appConfig, TrackingActions actions);
    RewardAdCloseHandler(const RewardAdCloseHandler&) = delete;
    RewardAdCloseHandler& operator=(const RewardAdCloseHandler&) = delete;
    ~RewardAdCloseHandler();

    // The gate of this run; nullptr before its start-up hook ran (or without an application
    // configuration).
    static RewardAdCloseHandler* Instance();
    // Start-up after the first scene: makes the gate over the tracking manager, subscribes it
    // to the configuration events, restarts the SDKs an earlier run started, stores the
    // registration time.
    static void OnStartupAfterFirstScene();

    VeskGames::Config::IGameConfig* GameConfig() const;
    bool trackingIOIsInit() const { return isSdkStarted; }

    // A configuration was loaded, or the remote one applied: keep it and run the start check
    // on the next frame.
    void Init(VeskGames::Config::IGameConfig& config);
    void RemoteInit(VeskGames::Config::IGameConfig& config);
    // After each rewarded close, with what the network reported (nullopt: nothing at all).
    void CloseHandler(const std::optional<RewardAdInfo>& adInfo);
    // Restarts the SDKs at start-up when a manual start is configured and an earlier run
    // started them; stores the registration time on the first run.
    void StartUp();
    // The start check (also run on the frame after a configuration arrives).
    void CheckStart(const std::optional<RewardAdInfo>& adInfo);

    void SetClock(Clock now);

private:
    void Configure(VeskGames::Config::IGameConfig& config);
    void StoreRegistrationTime();
    [[nodiscard]] std::int64_t RegistrationSeconds() const;
    [[nodiscard]] double SecondsSinceRegistration() const;
    [[nodiscard]] bool HasAttributionKey() const;
    [[nodiscard]] bool Judge(const std::optional<RewardAdInfo>& adInfo);
    [[nodiscard]] float UserSeed();
    void StartSdks();
    void CheckRegister();
    void CheckConversions();
    void SendOnce(const std::string& flag, const std::string& eventName);

    const VeskGames::BuildTools::Config::AppConfig& appConfig;
    TrackingActions actions;
    Clock clock;
    VeskGames::Config::IGameConfig* gameConfig = nullptr;  // owned by the configuration loader
    bool isSdkStarted = false;
    // What the next-frame check holds to find this gate; emptied when it goes.
    std::shared_ptr<RewardAdCloseHandler*> self;
};
