/*
 * Turns game events into calls of the ThinkingData Java plug-in. At start-up the sink is
 * registered, the plug-in is initialised with the player's id, and the first activation is
 * reported through the sender. From then on trackEvent checks the remote switch, makes sure the
 * first-active time is stored, maps the event name and has BuildProperties choose between
 * ad-revenue, parameter and base-only properties. The preferences are the shared state: FillBase
 * reads back what trackEvent stored, so that write has to come before the properties are built.
 * Standard exceptions from the plug-in calls are logged here and do not reach the game.
 */
#include "analytics/ThinkingDataTracker.h"

#include "analytics/DataTrackingManager.h"
#include "analytics/ThinkingDataRecords.h"

#include "framework/config/AdConfig.h"
#include "framework/config/AppConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/platform/GamePlugin.h"
#include "framework/utils/GameUtils.h"

#include "platform/java/JavaClass.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/prefs/Prefs.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

namespace VeskGames::Tracking {

namespace {

using Utils::GameUtils;

// The preference holding the ad configuration as JSON text; it also serves as the label passed to
// the JSON reader.
constexpr const char* StoredAdConfigKey = "ADManagerConfig";

// A preference the other modules may store as text or as a number.
std::string PreferenceText(const char* key)
{
    std::string text = engine::Prefs::GetString(key);
    // HasKey separates a value that is not text from a missing one: a stored number 2 gives "2",
    // while an absent key stays empty instead of becoming a made-up number.
    if (text.empty() && engine::Prefs::HasKey(key)) text = std::to_string(engine::Prefs::GetInt(key));
    return text;
}

// Reads the preferences anew for every event, so a changed user type shows in the next one.
void FillBase(BaseData& base, const std::string& appcode)
{
    base.first_active_time = engine::Prefs::GetString(ThinkingDataTracker::FirstActiveTimeKey);
    base.format_first_active_time = engine::Prefs::GetString(ThinkingDataTracker::FormatFirstActiveTime);
    base.userType = PreferenceText(GameUtils::CommonUtils_UserType);
    base.subUserType = PreferenceText(GameUtils::CommonUtils_SubUserType);
    base.appcode = appcode;
}

// The whole text as a finite number in the classic form; nothing otherwise.
std::optional<double> ParseAmount(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no leading space or plus sign and stops at the first character it cannot
    // use, so "12.5" gives 12.5 while "12.5x" leaves ptr short of the end and is refused. Empty
    // text sets the error, and "inf" or "nan" parse but fail the finite check.
    if (error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// An exact, case-sensitive comparison with the game's own event name, not with the mapped
// ThinkingData name.
bool IsParametersKey(std::string_view eventName)
{
    for (const std::string_view key : ThinkingDataTracker::parametersKey) {
        if (key == eventName) return true;
    }
    return false;
}

} // namespace

ThinkingDataTracker::ThinkingDataTracker(const BuildTools::Config::AppConfig& config, TrackEventSender eventSender)
    : appConfig(config), sender(std::move(eventSender))
{
}

// Without a configuration or a ThinkingData key nothing is registered, so the sink's other methods
// need no key check.
void ThinkingDataTracker::OnStartupAfterFirstScene()
{
    const auto* config = BuildTools::Config::AppConfig::Instance();
    if (config == nullptr || config->thinkingdataKey.empty()) return;
    auto sink = std::make_unique<ThinkingDataTracker>(*config, [](const std::string& eventName, const TrackParameters* parameters) {
        DataTrackingManager::Instance().trackEvent(eventName, parameters);
    });
    // The reference is taken before the move, since sink is null afterwards; the manager then owns
    // the object that the next calls use.
    ThinkingDataTracker& started = *sink;
    DataTrackingManager::Instance().RegisterTracker(std::move(sink));
    // The plug-in is started before ReportAppActive, because that event goes through the manager
    // and can come back to this sink's trackEvent.
    started.init("");
    started.ReportAppActive();
}

// For an app code "a1" and a device id "x9" the result is "a1@x9". The device id is appended as
// returned, so an empty one leaves the text ending in "@".
std::string ThinkingDataTracker::UserId() const
{
    const std::string device = appConfig.tenjinApiKey.empty() ? Utils::GamePlugin::GetAndroidID() : Utils::GamePlugin::GetOAID();
    return appConfig.thinkingdataAppcode + "@" + device;
}

void ThinkingDataTracker::ReportAppActive()
{
    if (engine::Prefs::HasKey(GameUtils::CommonUtils_APPACTIVE)) return;
    engine::LogInfo("ThinkingData AppActive");
    if (sender) {
        try {
            sender(GameUtils::CommonUtils_APPACTIVE, nullptr);
        } catch (const std::exception& error) {
            engine::LogError("ThinkingData: sending APP_Active failed: ", error.what());
        }
    }
    // Written whether the send succeeded, threw a standard exception or had no sender, so a failed
    // attempt is not repeated at the next start.
    engine::Prefs::SetInt(GameUtils::CommonUtils_APPACTIVE, 1);
}

void ThinkingDataTracker::init(const std::string& /*parameters*/)
{
    engine::LogInfo("ThinkingData Init Start");
    try {
        platform::java::JavaClass(PluginClass)
            .CallStatic("init", Utils::GamePlugin::getApplicationActivity(), appConfig.thinkingdataKey,
                        appConfig.thinkingdataUrl, UserId());
        engine::LogInfo("ThinkingData Init");
    } catch (const std::exception& error) {
        engine::LogError("ThinkingData Init Error:", error.what());
    }
}

std::string ThinkingDataTracker::ToponAppId() const
{
    const std::string stored = engine::Prefs::GetString(StoredAdConfigKey);
    if (stored.empty()) return "";
    // A missing, empty or unreadable ad configuration gives an empty id, and the revenue event is
    // still built.
    const std::optional<Config::AdConfig> config = engine::FromJsonText<Config::AdConfig>(stored, StoredAdConfigKey);
    return config ? config->appID : "";
}

std::string ThinkingDataTracker::AdRevenueProperties(const std::string& callbackInfo) const
{
    const std::optional<ATCallbackInfo> info = engine::FromJsonText<ATCallbackInfo>(callbackInfo, AtadInfoKey);
    // A callback text that cannot be read gives empty properties, not the base data alone.
    if (!info) return "";
    Shushu shushu;
    FillBase(shushu, appConfig.thinkingdataAppcode);
    shushu.network_firm_id = info->network_firm_id;
    shushu.adsource_index = info->adsource_index;
    shushu.adsource_price = info->adsource_price;
    shushu.adsource_isheaderbidding = info->adsource_isheaderbidding;
    shushu.id = info->id;
    // Worked on as a copy so that the log line below can still show the reported amount. A revenue
    // of 0.5 USD becomes 3.5 and is stored as 350; 0.5 in another currency skips the factor and is
    // stored as 50.
    double revenue = info->publisher_revenue;
    if (info->currency == "USD") {
        // Revenue reported in dollars is counted in yuan at a fixed rate of 7.
        revenue *= 7;
        engine::LogInfo("ThinkingDataTracker: currency==", info->currency, "==", info->publisher_revenue);
    }
    shushu.publisher_revenue = revenue * 100;
    shushu.currency = info->currency;
    shushu.precision = info->precision;
    shushu.network_placement_id = info->network_placement_id;
    shushu.packagename = appConfig.applicationID;
    shushu.topon_appid = ToponAppId();
    return engine::ToJsonText(shushu);
}

std::string ThinkingDataTracker::ParameterProperties(const TrackParameters& parameters) const
{
    BaseData base;
    FillBase(base, appConfig.thinkingdataAppcode);
    engine::Json properties = engine::ToJson(base);
    // A withdrawal amount replaces the general copy: only the number and its original text join
    // the base data, and the other parameters are left out. "12.50" is sent as the number 12.5 and
    // the text "12.50".
    if (const std::string* amount = FindParameter(parameters, "withdrawalAmount")) {
        const std::optional<double> value = ParseAmount(*amount);
        if (!value) {
            engine::LogError("=======withdrawalAmount========Error");
            return "";
        }
        properties["withdrawalAmount"] = *value;
        properties["withdrawalAmountString"] = *amount;
    } else {
        // Values are sent as text. A parameter that shares a name with a base member, such as
        // "userType", overwrites it, because the base was put in first.
        for (const auto& [key, value] : parameters) properties[key] = value;
    }
    return properties.dump();
}

std::string ThinkingDataTracker::BuildProperties(const std::string& eventName, const TrackParameters* parameters,
                                                 const TrackParameters* atadInfoParameters) const
{
    // The ad callback comes first: when it is present the event name and the ordinary parameters
    // are not looked at. Ad parameters without the callback key fall through to the choices below.
    if (atadInfoParameters != nullptr) {
        if (const std::string* callbackInfo = FindParameter(*atadInfoParameters, AtadInfoKey)) {
            return AdRevenueProperties(*callbackInfo);
        }
    }
    // Parameters of an event outside the parametersKey list are dropped, and the event carries the
    // base data only.
    if (parameters != nullptr && IsParametersKey(eventName)) return ParameterProperties(*parameters);
    BaseData base;
    FillBase(base, appConfig.thinkingdataAppcode);
    return engine::ToJsonText(base);
}

void ThinkingDataTracker::trackEvent(const std::string& eventName, const std::string& /*label*/,
                                     const TrackParameters* parameters, const TrackParameters* atadInfoParameters)
{
    try {
        const Config::IGameConfig* remote = Config::GameConfigHelper::Instance();
        // A missing remote configuration counts as open here; only a configuration that says no
        // stops the event.
        if (remote != nullptr && !remote->shouldOpenThinkingDataTracker()) return;
        // Both texts come from one reading of the clock, so they name the same moment. This stands
        // before the name mapping, so an event with no ThinkingData name still fixes the
        // first-active time.
        if (!engine::Prefs::HasKey(FirstActiveTimeKey)) {
            const engine::DateTime now = engine::DateTime::Now();
            engine::Prefs::SetString(FirstActiveTimeKey, now.ToString());
            engine::Prefs::SetString(FormatFirstActiveTime, GameUtils::TimeFormat(now));
        }
        const std::optional<std::string> name = appConfig.GetThinkingdatEvent(eventName);
        if (!name) return;
        // Built from the original event name, since the parametersKey check knows nothing of the
        // mapped one.
        const std::string properties = BuildProperties(eventName, parameters, atadInfoParameters);
        platform::java::JavaClass(PluginClass).CallStatic("track", *name, properties);
        engine::LogInfo("ThinkingData track:", *name);
    } catch (const std::exception& error) {
        engine::LogError("ThinkingData Error:", error.what());
    }
}

// The text is handed to the plug-in unchanged; neither the remote switch nor the event mapping
// applies here.
void ThinkingDataTracker::userSet(const std::string& parameters)
{
    try {
        platform::java::JavaClass(PluginClass).CallStatic("userSet", parameters);
        engine::LogInfo("ThinkingData UserSet");
    } catch (const std::exception& error) {
        engine::LogError("ThinkingData UserSet Error:", error.what());
    }
}

} // namespace VeskGames::Tracking
