/*
 * Loads the application configuration from a JSON resource on first use and answers questions
 * about language, channel and event names. Instance parses the text, publishes the object and runs
 * init, which turns the flat name/value lists into lookup maps and replaces the ThinkingData list
 * with the built-in table. The event getters depend on those maps, so they give full answers only
 * after init. GetChannelID also writes to the preferences, which makes its first result outlast
 * the process.
 */
#include "framework/config/AppConfig.h"

#include "framework/platform/GamePlugin.h"
#include "framework/utils/GameUtils.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "platform/DeviceProfile.h"

#include <array>
#include <memory>
#include <utility>

namespace VeskGames::BuildTools::Config {

namespace {

constexpr const char* ResourcePath = "Configs/AppConfig";
constexpr const char* ChannelKey = "__CHANNEL_ID__";

// Analytics event names and their ThinkingData names; the first 15 are also the shared ReYun map.
constexpr std::array<std::pair<const char*, const char*>, 18> BuiltInEventPairs = {{
    {"APP_Active", "APP_Active"},
    {"EnterGame", "APP_Open"},
    {"Uparpu_RewardedVideo_Show", "AD_Show_REWARD"},
    {"Uparpu_Interstitial_Show", "AD_Show_INT"},
    {"Uparpu_Image_Interstitial_Show", "AD_Show_INT_CARD"},
    {"Uparpu_Image_Interstitial_Click", "AD_Click_INT_CARD"},
    {"Uparpu_Banner_Show", "AD_Show_BANNER"},
    {"Uparpu_Banner_Click", "AD_Click_BANNER"},
    {"Uparpu_RewardedVideo_Click", "AD_Click_REWARD"},
    {"Uparpu_Interstitial_Click", "AD_Click_INT"},
    {"Uparpu_Splash_Show", "AD_Show_SPLASH"},
    {"Uparpu_Splash_Click", "AD_Click_SPLASH"},
    {"Uparpu_Native_Show", "AD_Show_NATIVE"},
    {"Uparpu_Native_Click", "AD_Click_NATIVE"},
    {"Withdraw", "Withdraw"},
    {"Level_Start", "Level_Start"},
    {"Level_Finish", "Level_Finish"},
    {"Get_Coin", "Get_Coin"},
}};
// Counts from the top of the table, so the last shared pair is "Withdraw". A pair inserted above
// it would push that one out of the shared set.
constexpr std::size_t SharedReYunPairs = 15;

std::unique_ptr<AppConfig>& Loaded()
{
    static std::unique_ptr<AppConfig> loaded;
    return loaded;
}

std::string WithoutMarker(std::string_view name, std::string_view marker)
{
    std::string out(name);
    // Removes every occurrence, continuing from the place of the cut: "a#S#b#S#" becomes "ab".
    for (std::size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at)) out.erase(at, marker.size());
    return out;
}

std::optional<std::string> Lookup(const std::map<std::string, std::string>& map, std::string_view key)
{
    auto found = map.find(std::string(key));
    if (found == map.end()) return std::nullopt;
    return found->second;
}

} // namespace

AppConfig* AppConfig::Instance()
{
    // A reference to the one static holder, so the assignment further down is what later calls
    // find. A failed load leaves it empty, and the next call tries again.
    std::unique_ptr<AppConfig>& loaded = Loaded();
    if (loaded) return loaded.get();
    const std::optional<std::string> text = engine::Resources::LoadText(ResourcePath);
    if (!text || text->empty()) {
        engine::LogError("the application configuration \"", ResourcePath, "\" is missing or empty");
        return nullptr;
    }
    auto config = std::make_unique<AppConfig>();
    if (!engine::FromJsonText(*text, *config, ResourcePath)) {
        engine::LogError("the application configuration \"", ResourcePath, "\" cannot be read");
        return nullptr;
    }
    loaded = std::move(config);
    // Runs after the object is published, so an Instance call made during init gets this object
    // and doesn't start a second load.
    loaded->init();
    if (loaded->debug) VeskGames::Utils::GamePlugin::ShowTips("Debug模式", 1, true);
    return loaded.get();
}

// Destroys the configuration, so pointers obtained from Instance or GetLocalizedConfig must not be
// used afterwards. The next Instance call loads it afresh.
void AppConfig::Reset() { Loaded().reset(); }

std::string AppConfig::lang() const
{
    // The desktop's system language is the device profile's ("zh_CN", "zh_TW", "en_US", ...).
    const std::string& language = platform::DeviceProfile::Current().language;
    // rfind from position 0 can match only at the start, which makes it a prefix test: "zh_TW"
    // gives "cn", "en_US" gives "en".
    return language.rfind("zh", 0) == 0 ? "cn" : "en";
}

const LocalizedConfig* AppConfig::GetLocalizedConfig(std::string_view langName) const
{
    for (const LocalizedConfig& entry : localizedConfigs) {
        if (entry.lang == langName) return &entry;
    }
    // An unknown language falls back to the first entry, so the result is null only when the list
    // is empty. The pointer refers into localizedConfigs.
    return localizedConfigs.empty() ? nullptr : &localizedConfigs.front();
}

std::string AppConfig::GetChannelID()
{
    const std::string manifest = VeskGames::Utils::GamePlugin::getAndroidMetaData("VKChannelID");
    // The manifest value replaces the configured one, but it serves merely as the default for the
    // stored preference: if "A" was stored on the first run and the build now carries "B",
    // channelID becomes "B" while "A" is returned.
    if (!manifest.empty()) channelID = manifest;
    // The first channel ever returned on a device stays, whatever a later build carries.
    const std::string channel = engine::Prefs::GetString(ChannelKey, channelID);
    engine::Prefs::SetString(ChannelKey, channel);
    return channel;
}

void AppConfig::IsShowLog() const
{
    // Any non-empty VKShow value turns logging on, even "0".
    const bool show = debug || !VeskGames::Utils::GamePlugin::getAndroidMetaData("VKShow").empty();
    VeskGames::Utils::GameUtils::DebugLogState(show);
}

std::optional<std::string> AppConfig::GetThinkingdatEvent(std::string_view eventName) const
{
    // A marked name skips the map and is returned without its marker, so "Foo#S#" gives "Foo"
    // although no entry exists. An unmarked name needs an exact entry.
    if (eventName.find("#S#") != std::string_view::npos) return WithoutMarker(eventName, "#S#");
    return Lookup(thinkingdatEventDict, eventName);
}

std::optional<std::string> AppConfig::GetTrackingIOEvent(std::string_view eventName) const
{
    if (eventName.find("#T#") != std::string_view::npos) return WithoutMarker(eventName, "#T#");
    // The configured mapping wins over the built-in pairs. Names below the shared part of the
    // table, such as "Level_Start", are found only if configured.
    if (auto mapped = Lookup(trackingIOEventDict, eventName)) return mapped;
    for (std::size_t i = 0; i < SharedReYunPairs; ++i) {
        if (eventName == BuiltInEventPairs[i].first) return std::string(BuiltInEventPairs[i].second);
    }
    return std::nullopt;
}

std::optional<std::string> AppConfig::GetAdjustTrackEvent(std::string_view eventName) const
{
    return Lookup(adjustTrackEventDict, eventName);
}

std::string AppConfig::GetFakeOrRealApplicationID() const
{
    return fakeApplicationID.empty() ? applicationID : fakeApplicationID;
}

void AppConfig::init()
{
    if (!adLoadType.empty()) {
        // An unknown name is logged and leaves adLoadTypeEnum at its earlier value.
        if (auto parsed = AdConstant::ParseAdLoadType(adLoadType)) adLoadTypeEnum = *parsed;
        else engine::LogError("unknown adLoadType \"", adLoadType, "\"");
    }

    // Each list is checked on its own: a bad one stays empty and the rest still apply.
    if (trackingIOEvent.size() % 2 != 0) {
        engine::LogError("热云事件配置长度必须是偶数!");
    } else {
        // Names and values alternate: {"a", "x", "b", "y"} maps a to x and b to y. A repeated name
        // keeps its last value.
        for (std::size_t i = 0; i + 1 < trackingIOEvent.size(); i += 2) trackingIOEventDict[trackingIOEvent[i]] = trackingIOEvent[i + 1];
    }

    if (!thinkingdatEvent.empty()) {
        engine::LogError("移除thinkingdatEvent配置");
        engine::Application::RequestQuit();
    }
    // Whatever was configured gives way to the built-in pairs, stored flat as name then mapped
    // name, so 18 pairs make 36 entries.
    thinkingdatEvent.clear();
    for (const auto& [name, mapped] : BuiltInEventPairs) {
        thinkingdatEvent.emplace_back(name);
        thinkingdatEvent.emplace_back(mapped);
        thinkingdatEventDict[name] = mapped;
    }

    if (!adjustKey.empty() && adjustTrackEvent.size() % 2 != 0) {
        engine::LogError("adjust事件配置有误!");
    } else {
        // Also reached with an odd list when adjustKey is empty; the i + 1 bound then ignores the
        // unpaired last element, so three entries give one pair.
        for (std::size_t i = 0; i + 1 < adjustTrackEvent.size(); i += 2) adjustTrackEventDict[adjustTrackEvent[i]] = adjustTrackEvent[i + 1];
    }

    // More than a log line: this call stores the device's channel as soon as the configuration is
    // first loaded.
    engine::LogInfo("channelID is " + GetChannelID());
    IsShowLog();
}

std::string Utils::Capitialize(std::string_view text) { return VeskGames::Utils::GameUtils::Capitialize(text); }

} // namespace VeskGames::BuildTools::Config
