#pragma once
// The ThinkingData sink: starts the maker's ThinkingData plug-in with the player's id and sends
// the events mapped for it, with the player's base data, ad-revenue or parameter properties;
// forwards userSet. Registered after the first scene, only with a ThinkingData key. Owned by
// the tracking manager; main thread.

#include "analytics/DataTracker.h"
#include "analytics/TrackEventSender.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace VeskGames::BuildTools::Config {
class AppConfig;
}

namespace VeskGames::Tracking {

class ThinkingDataTracker final : public DataTracker {
public:
    static constexpr const char* FirstActiveTimeKey = "First_Active_Time";
    static constexpr const char* FormatFirstActiveTime = "Format_First_Active_Time";
    static constexpr std::array<std::string_view, 4> parametersKey{"Withdraw", "Level_Start", "Level_Finish", "Get_Coin"};
    static constexpr const char* AtadInfoKey = "callbackInfo";
    static constexpr const char* AppIDKey = "appID";
    static constexpr const char* PluginClass = "cn.vesk.plugin.ThinkingDataPlugin";

    // The configuration must outlive the sink.
    ThinkingDataTracker(const VeskGames::BuildTools::Config::AppConfig& appConfig, TrackEventSender sender);

    // Start-up after the first scene: with a ThinkingData key, registers a new sink with the
    // tracking manager, starts it and reports the first activation.
    static void OnStartupAfterFirstScene();

    // The player id the plug-in is started with: app code + "@" + the Android id, or the OAID
    // when a Tenjin key is configured.
    [[nodiscard]] std::string UserId() const;
    // The properties trackEvent would send for the event ("" when there are none to send).
    [[nodiscard]] std::string BuildProperties(const std::string& eventName, const TrackParameters* parameters,
                                              const TrackParameters* atadInfoParameters) const;
    // Sends "APP_Active" once per installation.
    void ReportAppActive();

    void init(const std::string& parameters) override;
    void doManualInit(bool /*manual*/) override {}
    void login() override {}
    void trackEvent(const std::string& eventName, const std::string& label, const TrackParameters* parameters,
                    const TrackParameters* atadInfoParameters) override;
    void trackLevel(const std::string& /*type*/, const std::string& /*level*/) override {}
    void userSet(const std::string& parameters) override;
    void register_() override {}

private:
    [[nodiscard]] std::string AdRevenueProperties(const std::string& callbackInfo) const;
    [[nodiscard]] std::string ParameterProperties(const TrackParameters& parameters) const;
    [[nodiscard]] std::string ToponAppId() const;

    const VeskGames::BuildTools::Config::AppConfig& appConfig;
    TrackEventSender sender;
};

} // namespace VeskGames::Tracking
