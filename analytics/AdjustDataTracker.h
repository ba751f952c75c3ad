#pragma once
// The Adjust sink: starts the attribution SDK (at once, or at the manual start once the
// rewarded-ad gate allows it), sends the events that have an Adjust token, and judges the
// install organic or not from the SDK's attribution. Owned by the tracking manager; the live
// one is reachable through Instance(). Main thread; SDK callbacks come in through the
// main-thread dispatcher.

#include "analytics/DataTracker.h"
#include "analytics/TrackEventSender.h"

#include "platform/analytics/AdjustSdk.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace VeskGames::BuildTools::Config {
class AppConfig;
}

class AdjustDataTracker final : public VeskGames::Tracking::DataTracker {
public:
    using InstallStatusCallback = std::function<void(bool isOrganic)>;
    // Unix milliseconds now; replaceable for tests.
    using Clock = std::function<std::int64_t()>;

    static constexpr const char* AttributionNetworkKey = "AdjustAttributionNetWork";
    static constexpr const char* OrganicJudgementEvent = "AdjustOrganicJudgement";

    // The configuration must outlive the sink.
    AdjustDataTracker(const VeskGames::BuildTools::Config::AppConfig& appConfig,
                      VeskGames::Tracking::TrackEventSender sender);
    ~AdjustDataTracker() override;

    // The sink in use; nullptr while none exists.
    static AdjustDataTracker* Instance();
    // Start-up before the first scene: registers a new sink with the tracking manager.
    static void OnStartupBeforeFirstScene();

    // Whether the stored attribution network is "organic" (any case).
    [[nodiscard]] bool isOrganic() const;
    // With a network stored, calls back at once; otherwise keeps the callback (replacing an
    // earlier one) for every later attribution, each answer posted to the main thread.
    void GetInstallStatus(InstallStatusCallback callback);

    void init(const std::string& parameters) override;
    // Starts the SDK; a second start in one run is skipped (logged), so the attribution timing
    // keeps counting from the first.
    void doManualInit(bool manual) override;
    void login() override {}
    void trackEvent(const std::string& eventName, const std::string& label,
                    const VeskGames::Tracking::TrackParameters* parameters,
                    const VeskGames::Tracking::TrackParameters* atadInfoParameters) override;
    void trackLevel(const std::string& /*type*/, const std::string& /*level*/) override {}
    void userSet(const std::string& /*parameters*/) override {}
    void register_() override {}

    platform::analytics::AdjustSdk& Sdk() { return sdk; }
    void SetClock(Clock now);

    // One attribution the SDK reported; main thread (the SDK's callback posts it here).
    void OnAttribution(const std::string& network);

private:
    const VeskGames::BuildTools::Config::AppConfig& appConfig;
    VeskGames::Tracking::TrackEventSender sender;
    Clock clock;
    std::int64_t initTime = 0;  // Unix ms of the SDK start
    InstallStatusCallback checkCallBackAction;
    // What the SDK's callbacks hold to find this sink; emptied when it goes.
    std::shared_ptr<AdjustDataTracker*> self;
    platform::analytics::AdjustSdk sdk;  // last: its callback thread stops first
};
