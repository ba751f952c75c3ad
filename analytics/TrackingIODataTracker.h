#pragma once
// The ReYun TrackingIO sink: starts the SDK through VeskReYunTracker (at once when no manual
// start is configured, else at the manual start) and logs login and register; it sends no
// events. Every operation does nothing without a TrackingIO key. Owned by the tracking
// manager; main thread.

#include "analytics/DataTracker.h"
#include "analytics/VeskReYunTracker.h"

#include <string>

namespace VeskGames::BuildTools::Config {
class AppConfig;
}

class TrackingIODataTracker final : public VeskGames::Tracking::DataTracker {
public:
    // The configuration must outlive the sink.
    explicit TrackingIODataTracker(const VeskGames::BuildTools::Config::AppConfig& appConfig);

    // Start-up before the first scene: registers a new sink with the tracking manager.
    static void OnStartupBeforeFirstScene();

    VeskGames::VeskReYunTracker& ReYun() { return reYun; }

    void init(const std::string& parameters) override;
    void doManualInit(bool manual) override;
    void login() override;
    void trackEvent(const std::string& /*eventName*/, const std::string& /*label*/,
                    const VeskGames::Tracking::TrackParameters* /*parameters*/,
                    const VeskGames::Tracking::TrackParameters* /*atadInfoParameters*/) override {}
    void trackLevel(const std::string& /*type*/, const std::string& /*level*/) override {}
    void userSet(const std::string& /*parameters*/) override {}
    void register_() override;

private:
    bool HasKey() const;

    const VeskGames::BuildTools::Config::AppConfig& appConfig;
    VeskGames::VeskReYunTracker reYun;
};
