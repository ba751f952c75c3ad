/*
 * Sends tracking events to the SDK and copies them to a track server as query strings. Each event
 * method passes Mirror a flat key, value list. Mirror first brings the stored switch and URL up to
 * date from the remote configuration, stops unless the switch is 1, then builds two URLs: the real
 * one to send and a masked one for the log. The device fields and server URL are gathered by the
 * first mirror that passes the switch and reused by later ones. The SDK call does not depend on
 * the switch.
 */
#include "analytics/VeskReYunTracker.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/config/TrackIoConfig.h"
#include "framework/debug/DebugTool.h"
#include "framework/net/GameHttp.h"
#include "framework/platform/DeviceUtils.h"
#include "framework/platform/GamePlugin.h"
#include "framework/utils/GameUtils.h"

#include "platform/DeviceProfile.h"
#include "platform/PersonalData.h"

#include "engine/core/Log.h"
#include "engine/net/FormUrlEncoding.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Prefs.h"

#include <array>

namespace VeskGames {

namespace {

using Utils::GamePlugin;

// The desktop cannot tell how it is connected; it reports what a phone on Wi-Fi would.
constexpr const char* DesktopReachability = "ReachableViaLocalAreaNetwork";

// Keys of the mirror whose values are secrets rather than personal data, masked in logs too.
constexpr std::array<std::string_view, 2> SecretKeys{"appkey", "trackingIOKey"};

// The match is exact and case-sensitive: "appkey" covers the device field and "trackingIOKey" the
// pair that init passes. A secret sent under a new key name must be added to SecretKeys, or the
// log shows it in full.
bool IsMasked(std::string_view key)
{
    for (const std::string_view secret : SecretKeys) {
        if (key == secret) return true;
    }
    return platform::IsPersonalKey(key);
}

} // namespace

VeskReYunTracker::VeskReYunTracker(const BuildTools::Config::AppConfig& config) : appConfig(config) {}

std::string VeskReYunTracker::TrackUrl()
{
    return engine::Prefs::GetString(urlKey, TrackIoConfig::BuiltInTrackServerUrl);
}

bool VeskReYunTracker::TrackOpen() { return engine::Prefs::GetInt(switchKey) == 1; }

// The names serve log lines only; the server gets the number. A value outside the enumerators
// falls through the switch to "unknown".
std::string_view VeskReYunTracker::EventIdName(EventId id)
{
    switch (id) {
    case EventId::init: return "init";
    case EventId::login: return "login";
    case EventId::reginster: return "reginster";
    case EventId::setEvent: return "setEvent";
    case EventId::setryzf: return "setryzf";
    case EventId::setTrackAdShow: return "setTrackAdShow";
    case EventId::setTrackAdClick: return "setTrackAdClick";
    }
    return "unknown";
}

// The base is joined as it stands. With base B, id login, no device fields and the pairs
// {"account", "a b"}, the result is B/track/event/?eventId=101&account=a+b or the encoder's
// equivalent for the space.
std::string VeskReYunTracker::BuildMirrorUrl(std::string_view base, EventId id, const Fields& deviceFields,
                                             const std::vector<std::string>& pairs, bool& isComplete)
{
    std::string url = std::string(base) + "/track/event/" + "?" + "eventId" + "=" + std::to_string(static_cast<int>(id));
    // An empty list counts as complete, as 0 is even. Three entries would leave a key without a
    // value, so neither the device fields nor the pairs are added.
    isComplete = pairs.size() % 2 == 0;
    if (!isComplete) return url;
    for (const auto& [key, value] : deviceFields) url += "&" + key + "=" + engine::FormUrlEncode(value);
    // The pairs' values are encoded as well: ordinary values (keys, channels, names, numbers)
    // come out unchanged, and one holding "&", "#" or a space cannot add or cut parameters.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) url += "&" + pairs[i] + "=" + engine::FormUrlEncode(pairs[i + 1]);
    return url;
}

// The order here is the order in the query. Mirror keeps the result for the tracker's lifetime, so
// currentTimeMillis is the time of the first mirror that passed the switch, not that of each
// event.
VeskReYunTracker::Fields VeskReYunTracker::DeviceFields() const
{
    return {
        {"device", "android"},
        {"OaidOrIdfv", GamePlugin::GetOAID()},
        {"AndroidIdOrIdfa", GamePlugin::GetAndroidID()},
        {"operatingSystem", GamePlugin::GetOSVersion()},
        {"version", appConfig.version},
        {"internet", DesktopReachability},
        {"currentTimeMillis", std::to_string(Utils::GameUtils::CurrentTimeMillis())},
        {"gamePackage", appConfig.applicationID},
        {"deviceUDID", Utils::DeviceUtils::getDeviceUDID()},
        {"channel", appConfig.channelID},
        {"IMEI", GamePlugin::GetIMEI()},
        {"appkey", appConfig.trackingIOKey},
        {"userAgent", GamePlugin::GetUserAgent()},
        {"geo", GamePlugin::GetLongitudeAndLatitude()},
        {"deviceModel", platform::DeviceProfile::Current().deviceModel},
    };
}

void VeskReYunTracker::Mirror(EventId id, const std::vector<std::string>& pairs)
{
    const Config::IGameConfig* remote = Config::GameConfigHelper::Instance();
    // Two things can be absent: the configuration object itself (null pointer) and its tracking
    // section (empty optional). Both count as "no configuration yet" below.
    const std::optional<TrackIoConfig>* trackIo = remote != nullptr ? &remote->getTrackIoConfig() : nullptr;
    if (trackIo == nullptr || !trackIo->has_value()) {
        // Before a configuration says otherwise, only the start is mirrored, and only when an
        // earlier run stored the switch on.
        if (id != EventId::init) return;
    } else {
        // Stored before TrackOpen reads it, so a changed switch already governs this call, and the
        // next run's init can use it before its configuration has loaded.
        engine::Prefs::SetInt(switchKey, (*trackIo)->OpenVeskReYunTracker ? 1 : 0);
        engine::Prefs::SetString(urlKey, (*trackIo)->VeskReYunTrackerUrl);
    }
    if (!TrackOpen()) return;
    // An empty list marks that no mirror has passed the switch yet. severUrl is read at the same
    // moment and then kept, so a URL stored later does not redirect this tracker's mirrors.
    if (allUserInfo.empty()) {
        allUserInfo = DeviceFields();
        severUrl = TrackUrl();
    }

    bool isComplete = true;
    const std::string url = BuildMirrorUrl(severUrl, id, allUserInfo, pairs, isComplete);
    // An odd list is logged as an error, yet the request still goes out with the event id alone.
    if (!isComplete) engine::LogError("热云追踪参数长度必须是偶数!", EventIdName(id));

    // Masking works on copies made after the real URL was built, so the request carries the true
    // values and only the log text is altered.
    Fields maskedFields = allUserInfo;
    for (auto& [key, value] : maskedFields) {
        if (IsMasked(key)) value = platform::MaskPersonal(value);
    }
    std::vector<std::string> maskedPairs = pairs;
    // Values sit at the odd indexes, right after their keys; the i + 1 bound keeps an odd list
    // from being read past its end.
    for (std::size_t i = 0; i + 1 < maskedPairs.size(); i += 2) {
        if (IsMasked(maskedPairs[i])) maskedPairs[i + 1] = platform::MaskPersonal(maskedPairs[i + 1]);
    }
    bool ignored = true;
    // The general log gets just the base and event id, because empty lists are passed; the
    // parameters go to DebugTool in masked form.
    engine::LogInfo("##########", BuildMirrorUrl(severUrl, id, {}, {}, ignored));
    DebugTool::Log("########## " + BuildMirrorUrl(severUrl, id, maskedFields, maskedPairs, ignored));

    engine::HttpClient* client = framework::GameHttp::Client();
    if (client == nullptr) {
        engine::LogWarning("ReYun mirror: no HTTP client, ", EventIdName(id), " not sent");
        return;
    }
    static_cast<void>(client->Send({.method = engine::HttpMethod::Get, .url = url, .timeoutSeconds = MirrorTimeoutSeconds}));
}

void VeskReYunTracker::init(const std::string& appKey, const std::string& channelId)
{
    // The SDK's answer sets isInit() but does not hold back the mirror, which is attempted even
    // when initialisation fails.
    isInitialised = sdk.initWithKeyAndChannelId(appKey, channelId);
    Mirror(EventId::init, {"trackingIOKey", appKey, "ChannelID", channelId});
}

// The server id is accepted but reaches neither the SDK nor the mirror.
void VeskReYunTracker::login(const std::string& account, const std::string& /*serverId*/)
{
    sdk.setLoginSuccessBusiness(account);
    Mirror(EventId::login, {"account", account});
}

void VeskReYunTracker::register_(const std::string& account)
{
    sdk.setRegisterWithAccountID(account);
    Mirror(EventId::reginster, {"account", account});
}

void VeskReYunTracker::setEvent(const std::string& eventName)
{
    sdk.setEvent(eventName);
    Mirror(EventId::setEvent, {"eventName", eventName});
}

void VeskReYunTracker::setryzf(const std::string& ryTID, const std::string& ryzfType, const std::string& hbType,
                               float hbAmount)
{
    sdk.setPayment(ryTID, ryzfType, hbType, hbAmount);
    // The amount must become text for the flat list; each value has to follow its key directly,
    // since BuildMirrorUrl pairs them by position.
    Mirror(EventId::setryzf, {"ryTID", ryTID, "ryzfType", ryzfType, "hbType", hbType, "hbAmount", engine::Concat(hbAmount)});
}

void VeskReYunTracker::setTrackAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess)
{
    sdk.setAdShow(adPlatform, adId, playSuccess);
    Mirror(EventId::setTrackAdShow, {"adPlatform", adPlatform, "adId", adId, "playSuccess", playSuccess ? "True" : "False"});
}

void VeskReYunTracker::setTrackAdClick(const std::string& adPlatform, const std::string& adId)
{
    sdk.setAdClick(adPlatform, adId);
    Mirror(EventId::setTrackAdClick, {"adPlatform", adPlatform, "adId", adId});
}

} // namespace VeskGames
