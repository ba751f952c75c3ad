/*
 * Collects game events in a file and posts them in batches to the event server. Sample decides
 * once whether this instance tracks at all; Record then applies the server's key rules, adds ad
 * and device values and appends the event to the file. FixedUpdate takes finished answers first,
 * then flushes when the interval has passed or enough events have gathered. Flush sends nothing
 * before a login has succeeded, and posted lines are removed from the file only after the server
 * accepts them. The key rules are shared state, filled from login answers, batch answers and the
 * cached login rules.
 */
#include "analytics/VeskDataTracker.h"

#include "analytics/DataTrackingManager.h"
#include "analytics/EventServerReply.h"
#include "analytics/VeskDataTrackerDriver.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/debug/DebugTool.h"
#include "framework/net/GameHttp.h"
#include "framework/platform/DeviceUtils.h"
#include "framework/platform/GamePlugin.h"
#include "framework/utils/GameUtils.h"
#include "framework/utils/JsonTextUtil.h"
#include "framework/utils/PersistentDataPath.h"

#include "platform/DeviceProfile.h"
#include "platform/OperatingSystem.h"
#include "platform/PersonalData.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/files/FileUtil.h"
#include "engine/json/JsonWriter.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <array>
#include <string_view>
#include <utility>

namespace VeskGames::Tracking {

namespace {

// Joined directly to def.severUrl, so the leading slash belongs here and the server address has to
// come without a trailing one.
constexpr const char* LoginPath = "/report/login";
constexpr const char* BatchPath = "/report/batch/event";

constexpr const char* AHPluginClass = "cn.vesk.vesklib.AHPlugin";

// Members of the ad callback that are copied into an event by default; the remote configuration
// can add names to these but not take any away.
constexpr std::array<const char*, 5> DefaultAtadInfoParameters{
    "adsource_index", "adsource_price", "publisher_revenue", "adunit_format", "channel"};

// Changes the value in place and walks nested arrays and objects. Only text under a personal key
// is masked; any other value is searched for further keys.
void MaskPersonal(engine::Json& json)
{
    if (json.is_array()) {
        for (engine::Json& item : json) MaskPersonal(item);
        return;
    }
    if (!json.is_object()) return;
    for (auto& [key, value] : json.items()) {
        if (platform::IsPersonalKey(key) && value.is_string()) {
            value = platform::MaskPersonal(value.get<std::string>());
        } else {
            MaskPersonal(value);
        }
    }
}

// A payload for the log: behind the log switch, its personal members masked.
void LogPayload(std::string_view prefix, engine::Json payload)
{
    if (!DebugTool::IsDebugEnabled()) return;
    // The payload came in by value, so masking alters this copy and not the JSON that Flush goes
    // on to post.
    MaskPersonal(payload);
    // The replace handler substitutes bytes that are not valid UTF-8; the default one would throw,
    // and a log line would then break the caller.
    DebugTool::Log(std::string(prefix) + payload.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
}

// The device plug-in; throws JavaException where the Java side does not have it.
platform::java::JavaObject AHPlugin()
{
    return platform::java::JavaClass(AHPluginClass).CallStatic<platform::java::JavaObject>("getInstance");
}

const Config::IGameConfig* RemoteConfig() { return Config::GameConfigHelper::Instance(); }

// A missing remote configuration counts as closed, so nothing is sampled or tracked until one is
// there.
bool IsDataTrackerOpen()
{
    const Config::IGameConfig* config = RemoteConfig();
    return config != nullptr && config->shouldOpenDataTracker();
}

// Text is returned without JSON quotes, while other values keep their JSON form: "abc" gives abc,
// 0.5 gives 0.5 and an array gives its JSON text.
std::string ValueText(const engine::Json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string FoundOr(const std::map<std::string, std::string>& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

} // namespace

// Each initialiser uses the one before it: configPath reads the moved-in def, and batchFile takes
// its folder from configPath. Members are initialised in the order of their declaration, so the
// class has to declare them in this order.
VeskDataTracker::VeskDataTracker(VeskDataTrackerDef settings)
    : def(std::move(settings)),
      configPath((def.dataFolder.empty() ? PersistentDataPath::Instance().Path() : def.dataFolder) / EventBatchConfigName),
      batchFile(configPath.parent_path() / EventBatchName, def.batchCapBytes)
{
    // The newest instance receives the base events that arrive through the static hook.
    current = this;
    FillUserInfo();
}

// Cancels what is still in flight. The comparison keeps the destruction of an older instance from
// unhooking a newer one.
VeskDataTracker::~VeskDataTracker()
{
    if (loginOperation) loginOperation->Cancel();
    if (batchOperation) batchOperation->Cancel();
    if (current == this) current = nullptr;
}

std::unique_ptr<VeskDataTracker> VeskDataTracker::Create(VeskDataTrackerDef settings)
{
    auto tracker = std::make_unique<VeskDataTracker>(std::move(settings));
    // Sets the first send time one interval ahead, without asking for a login.
    tracker->Flush(false);
    return tracker;
}

void VeskDataTracker::OnStartupBeforeFirstScene()
{
    engine::World& world = engine::World::Current();
    engine::SceneObject& object = world.CreateObject("VeskDataTracker");
    // Keeps the driver's object alive when the first scene and later ones are loaded.
    world.DontDestroyOnLoad(object);
    object.AddComponent<VeskDataTrackerDriver>();
    // The hook is set before the tracker exists; trackBase tests current for null and ignores such
    // early events.
    DataTrackingManager::SetBaseEventHook(&VeskDataTracker::trackBase);
    DataTrackingManager::Instance().RegisterTracker(Create());
}

void VeskDataTracker::trackBase(const std::string& eventName, const TrackParameters* parameters)
{
    const Config::IGameConfig* config = RemoteConfig();
    // Base events have a remote switch of their own, but they still pass through Record and are
    // dropped there while shouldTrack is false.
    if (current == nullptr || config == nullptr || !config->shouldOpenDataTrackerBase()) return;
    current->Record(eventName, parameters, nullptr);
}

// An operation that has finished but whose answer has not been taken yet no longer counts as
// posting.
bool VeskDataTracker::IsPosting() const
{
    return (loginOperation && !loginOperation->IsDone()) || (batchOperation && !batchOperation->IsDone());
}

// The one clock for the send time and the login back-off, so a replacement given in def moves both
// together.
double VeskDataTracker::Now() const
{
    return def.runTime ? def.runTime() : engine::Time::RealtimeSinceStartup();
}

// Taken once, in the constructor: an id that becomes known later does not reach this map. Without
// an application configuration the version, package and channel are empty.
void VeskDataTracker::FillUserInfo()
{
    const auto* app = BuildTools::Config::AppConfig::Instance();
    allUserInfo = {
        {"device", "android"},
        {"deviceModel", platform::DeviceProfile::Current().deviceModel},
        {"operatingSystem", platform::OperatingSystemDescription()},
        {"version", app ? app->version : ""},
        {"deviceIdfa", Utils::DeviceUtils::getDeviceIdfa()},
        {"internet", "ReachableViaLocalAreaNetwork"},
        {"currentTimeMillis", std::to_string(Utils::GameUtils::CurrentTimeMillis())},
        {"gamePackage", app ? app->applicationID : ""},
        {"deviceUDID", Utils::DeviceUtils::getDeviceUDID()},
        {"channel", app ? app->channelID : ""},
        {"AndroidID", Utils::GamePlugin::GetAndroidID()},
        {"IMEI", Utils::GamePlugin::GetIMEI()},
        {"OAID", Utils::GamePlugin::GetOAID()},
    };
}

void VeskDataTracker::trackEvent(const std::string& eventName, const std::string&, const TrackParameters* parameters,
                                 const TrackParameters* atadInfoParameters)
{
    // The remote switch is asked for every event, so closing it later stops these events even
    // after a positive draw.
    if (!IsDataTrackerOpen()) return;
    Record(eventName, parameters, atadInfoParameters);
}

void VeskDataTracker::Sample()
{
    // Runs on each fixed step but gets past this line only once, at the first step with an open
    // remote configuration. The same test ensures that RemoteConfig() is not null below.
    if (isTrackInit || !IsDataTrackerOpen()) return;
    isTrackInit = true;
    const float draw = def.draw ? def.draw() : engine::Random::Value();
    // With a probability of 0.3 a draw of 0.25 tracks this instance and a draw of 0.31 does not.
    // The result is not drawn again.
    shouldTrack = RemoteConfig()->shouldOpenDataTrackerProbability() >= static_cast<double>(draw);
    engine::LogInfo("VeskDataTracker: Init==", shouldTrack ? "True" : "False");
    if (!shouldTrack) return;
    try {
        AHPlugin().Call("init", Utils::GamePlugin::getApplicationContext());
        engine::LogInfo("VeskDataTracker: AHPlugin init");
    } catch (const platform::java::JavaException& error) {
        // A device plug-in that fails to start costs only its own values; tracking goes on and the
        // opening event is recorded.
        engine::LogError("VeskDataTracker:AHPlugin Error", error.what());
    }
    Record("VeskDataTracker:Init", nullptr, nullptr);
}

void VeskDataTracker::Record(const std::string& eventName, const TrackParameters* parameters,
                             const TrackParameters* atadInfo)
{
    // Events that arrive before the draw, or after a negative one, are dropped and not kept for
    // later.
    if (!shouldTrack) return;
    BatchTrackData record{.eventName = eventName, .clientTime = 0, .extendParams = {}};
    if (dynamicEventKeys) {
        const auto found = dynamicEventKeys->find(eventName);
        if (found != dynamicEventKeys->end()) {
            // A rule can silence an event or replace its name by a number: off = 1 drops it, while
            // off = 0 with id = 1204 records it as "1204". An id of 0 keeps the name, as does an
            // event without a rule.
            if (found->second.off != 0) return;
            if (found->second.id != 0) record.eventName = std::to_string(found->second.id);
        }
    }
    if (parameters) {
        for (const auto& [key, value] : *parameters) record.extendParams.emplace(key, value);
    }
    // The order sets precedence, because emplace keeps a value that is already there: the game's
    // parameters win over the ad callback, and both win over the device block.
    AddAdCallback(record.extendParams, atadInfo);
    // Gets the original name, because the block is chosen by event name and record.eventName may
    // already be a number.
    AddDeviceBlock(eventName, record.extendParams);
    record.clientTime = def.clientTimeMillis ? def.clientTimeMillis() : Utils::GameUtils::CurrentTimeMillis();
    // Only an event that reached the file counts towards the pool size.
    if (!batchFile.Append(record)) return;
    ++curSize;
    engine::LogInfo("VeskDataTracker: eventId:", eventName);
    LogPayload("VeskDataTracker: params:", engine::Json(record.extendParams));
}

void VeskDataTracker::AddAdCallback(std::map<std::string, std::string>& params, const TrackParameters* atadInfo) const
{
    const Config::IGameConfig* config = RemoteConfig();
    if (atadInfo == nullptr || config == nullptr || !config->getShowAtadInfoParameters()) return;
    const std::string* callback = FindParameter(*atadInfo, AtadInfoKey);
    if (callback == nullptr) return;
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so ends in the warning below.
    const engine::Json json = engine::Json::parse(*callback, nullptr, false);
    if (!json.is_object()) {
        engine::LogWarning("VeskDataTracker Error: the ad callback is not a JSON object");
        return;
    }
    std::vector<std::string> names(DefaultAtadInfoParameters.begin(), DefaultAtadInfoParameters.end());
    if (const auto& configured = config->getAtadInfoParameters()) names.insert(names.end(), configured->begin(), configured->end());
    for (const std::string& name : names) {
        const auto member = json.find(name);
        // A name the callback lacks is skipped, not sent empty. A name that is both default and
        // configured does no harm, since the second emplace changes nothing.
        if (member != json.end()) params.emplace(name, ValueText(*member));
    }
}

void VeskDataTracker::AddDeviceBlock(const std::string& eventName, std::map<std::string, std::string>& params) const
{
    const Config::IGameConfig* config = RemoteConfig();
    if (config == nullptr || !config->shouldOpenAH()) return;
    // The plug-in is asked only for these two ad events; other events skip the Java call.
    if (eventName != "Uparpu_RewardedVideo_Show" && eventName != "Uparpu_Interstitial_Show") return;
    std::string text;
    try {
        text = AHPlugin().Call<std::string>("getAHParams");
    } catch (const platform::java::JavaException& error) {
        engine::LogError("VeskDataTracker:AHPlugin Error", error.what());
        // A failure here or below leaves the event without the block, and Record still appends it.
        return;
    }
    if (text.empty()) return;
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::LogError("VeskDataTracker:AHPlugin Error: the parameters are not a JSON object");
        return;
    }
    LogPayload("VeskDataTracker: ahParameters:", json);
    for (const auto& [key, value] : json.items()) params.emplace(key, ValueText(value));
}

void VeskDataTracker::FixedUpdate()
{
    // Answers are taken before anything is flushed, so accepted lines have left the file by the
    // time Flush reads it and are not posted twice.
    TakeAnswers();
    Sample();
    if (!shouldTrack) return;
    // With a pool size of 10 the tenth recorded event brings the flush forward. While Flush cannot
    // post, curSize stays at the limit and this holds on every step, so Flush and login need their
    // own guards.
    if (Now() >= timeNextSendSync || curSize >= poolSize) Flush(true);
}

void VeskDataTracker::OnApplicationFocus(bool hasFocus)
{
    // Focus changes while an ad is showing are ignored, so opening an ad does not count as leaving
    // the game.
    if (def.isAdShowing && def.isAdShowing()) return;
    if (hasFocus) {
        engine::LogInfo("=======前台=======");
        return;
    }
    engine::LogInfo("=======后台=======");
    // Sends what is already in the file when the game loses focus, but does not start a login at
    // that point.
    Flush(false);
}

void VeskDataTracker::Flush(bool withLogin)
{
    // Set before the early returns, so a flush that sends nothing also moves the timed send one
    // interval on.
    timeNextSendSync = Now() + intervalTime;
    if (withLogin && !dynamicEventKeys) login();
    // One batch at a time: postedLines describes a single request, and a second one would
    // overwrite the lines the first answer has to remove.
    if (!loginSuccess || (batchOperation && !batchOperation->IsDone())) return;
    std::optional<EventBatchSnapshot> snapshot = batchFile.Read();
    // Read gives both the raw lines and the records parsed from them; the records are sent, and
    // the raw lines identify what to remove afterwards.
    if (!snapshot || snapshot->lines.empty()) return;
    TrackData data{
        .version = FoundOr(allUserInfo, "version"),
        .gamePackage = FoundOr(allUserInfo, "gamePackage"),
        .deviceUDID = FoundOr(allUserInfo, "deviceUDID"),
        .userType = engine::Prefs::GetString(Utils::GameUtils::CommonUtils_UserType),
        .playerId = engine::Prefs::GetString(Utils::GameUtils::CommonUtils_PlayerID),
        .batchTrackData = std::move(snapshot->records),
    };
    // Lines of this read leave the file only once the server accepts the batch; whatever is
    // appended meanwhile stays for the next flush.
    postedLines = std::move(snapshot->lines);
    // Counting starts again at the post, so events appended while the request runs count towards
    // the next batch.
    curSize = 0;
    const engine::Json json = engine::ToJson(data);
    engine::LogInfo("VeskDataTracker: eventId:batchTrackData, events:", data.batchTrackData.size());
    LogPayload("VeskDataTracker: params:", json);
    // Post may return null without an HTTP client. No answer is then taken, and the lines remain
    // in the file for a later flush.
    batchOperation = Post(BatchPath, json.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
}

void VeskDataTracker::login()
{
    const std::string playerId = engine::Prefs::GetString(Utils::GameUtils::CommonUtils_PlayerID);
    LoginData data{
        .device = FoundOr(allUserInfo, "device"),
        .deviceModel = FoundOr(allUserInfo, "deviceModel"),
        .operatingSystem = FoundOr(allUserInfo, "operatingSystem"),
        .version = FoundOr(allUserInfo, "version"),
        .deviceIdfa = FoundOr(allUserInfo, "deviceIdfa"),
        .internet = FoundOr(allUserInfo, "internet"),
        .gamePackage = FoundOr(allUserInfo, "gamePackage"),
        .deviceUDID = FoundOr(allUserInfo, "deviceUDID"),
        .channel = FoundOr(allUserInfo, "channel"),
        .AndroidID = FoundOr(allUserInfo, "AndroidID"),
        .IMEI = FoundOr(allUserInfo, "IMEI"),
        .OAID = FoundOr(allUserInfo, "OAID"),
        .playerId = playerId,
        .userType = engine::Prefs::GetString(Utils::GameUtils::CommonUtils_UserType),
    };
    // Built before the checks below, so it holds the current player's data even when no request
    // goes out.
    loginDataJson = engine::ToJsonText(data);
    engine::LogInfo("PlayerId=====", platform::MaskPersonal(playerId));
    if (!IsDataTrackerOpen()) return;
    // One login in flight, and after a failure none until the back-off has passed, so an
    // unreachable server is not asked on every physics step.
    if (!backoff.CanSend(Now())) return;
    engine::LogInfo("VeskDataTracker: login", platform::MaskPersonal(playerId));
    backoff.Sent();
    loginOperation = Post(LoginPath, loginDataJson);
    ++curLoginRetryCount;
    // Without an operation no answer will ever arrive, so the failure is reported at once;
    // otherwise the back-off would go on waiting for the login marked as sent above.
    if (!loginOperation) backoff.Failed(Now());
}

// Returns null when there is no HTTP client, and both callers have to cope with that. The caller
// keeps the operation and polls it; no callback is involved.
std::shared_ptr<engine::HttpOperation> VeskDataTracker::Post(const char* path, std::string body) const
{
    engine::HttpClient* client = framework::GameHttp::Client();
    if (client == nullptr) {
        engine::LogWarning("VeskDataTracker: no HTTP client to post ", path);
        return nullptr;
    }
    return client->Send({.method = engine::HttpMethod::Post,
                         .url = def.severUrl + path,
                         // Without it the transport labels the body as a form, which servers cap at a
                         // few kilobytes; a batch of a long outage is far larger.
                         .headers = {{"Content-Type", "application/json; charset=utf-8"}},
                         .body = std::move(body),
                         .timeoutSeconds = def.timeOut});
}

// Each handler releases its operation, so an answer is handled once. The login comes first, so its
// rules are in place when a batch answer of the same step adds to them.
void VeskDataTracker::TakeAnswers()
{
    if (loginOperation && loginOperation->IsDone()) OnLoginAnswer();
    if (batchOperation && batchOperation->IsDone()) OnBatchAnswer();
}

void VeskDataTracker::OnLoginAnswer()
{
    // The answer is copied out before the operation is released.
    const engine::HttpResponse response = loginOperation->Response();
    loginOperation.reset();
    std::string error;
    std::optional<ConfigAuthData> auth;
    if (!response.IsSuccess()) {
        // With ok set the server did answer, and its status is the reason, such as "status 500";
        // otherwise the transport's own error text is used.
        error = response.ok ? "status " + std::to_string(response.status) : response.error;
    } else {
        auth = EventServerReply::ParseAuth(response.body, error);
    }
    // An answer with a good status but an unreadable body also lands here and counts as a failed
    // login for the back-off.
    if (!auth) {
        backoff.Failed(Now());
        engine::LogWarning("VeskDataTracker: login failed (", error, "), next attempt in ", backoff.NextDelaySeconds() / 2, " s");
        RestoreFromCache();
        return;
    }
    backoff.Succeeded();
    // Opens the way for batches in Flush. No step in these handlers takes it back, so a failed
    // batch does not close it.
    loginSuccess = true;
    ApplyRules(*auth);
    const std::string line = JsonTextUtil::EncryptNew(engine::ToJsonText(*auth), JsonTextUtil::Key()) + "\n\n";
    // A failed write is only logged: the rules are already in force for this run, and just the
    // copy for RestoreFromCache is missing.
    if (!engine::FileUtil::WriteFileAtomic(configPath, line)) engine::LogWarning("VeskDataTracker: cannot cache the login rules");
    engine::LogInfo("VeskDataTracker: loginHandler === ", response.body);
}

void VeskDataTracker::OnBatchAnswer()
{
    const engine::HttpResponse response = batchOperation->Response();
    batchOperation.reset();
    std::vector<std::string> lines = std::move(postedLines);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    postedLines.clear();
    std::string error;
    std::optional<EventHandlerData> reply;
    if (!response.IsSuccess()) {
        error = response.ok ? "status " + std::to_string(response.status) : response.error;
    } else {
        reply = EventServerReply::ParseBatch(response.body, error);
    }
    if (!reply) {
        // The events stay in the file for the next flush.
        engine::LogWarning("VeskDataTracker: batch not accepted (", error, "); ", lines.size(), " line(s) kept");
        RestoreFromCache();
        return;
    }
    // Works from the lines that were posted, not from the whole file, so events appended during
    // the request are kept.
    if (!batchFile.RemoveAccepted(lines)) engine::LogError("VeskDataTracker: cannot remove the posted lines");
    // A batch answer can carry key rules too, which lets the server silence or renumber an event
    // between logins.
    MergeKeys(reply->data);
    engine::LogInfo("VeskDataTracker Receive====", response.body);
}

// Called after a failed login or batch. A missing or unreadable cache leaves the rules in force as
// they are; a readable one is applied over them, including its interval and pool size.
void VeskDataTracker::RestoreFromCache()
{
    if (!JsonTextUtil::IsHas(configPath)) return;
    std::string error;
    const std::optional<ConfigAuthData> cached = JsonTextUtil::ReadText<ConfigAuthData>(configPath, &error);
    if (!cached) {
        engine::LogWarning("VeskDataTracker: cached login rules unreadable: ", error);
        return;
    }
    ApplyRules(*cached);
}

void VeskDataTracker::ApplyRules(const ConfigAuthData& auth)
{
    // Values that are not positive fall back to the defaults. An interval of 0 would make the send
    // time due on every step, and a pool size of 0 would always be reached, even with no new
    // event.
    intervalTime = auth.intervalTime > 0 ? auth.intervalTime : EventServerReply::DefaultIntervalTime;
    poolSize = auth.poolSize > 0 ? auth.poolSize : EventServerReply::DefaultPoolSize;
    loginRetryCount = auth.loginRetryCount;
    MergeKeys(auth.data);
}

// Merges by name and removes nothing: if A and B are held and a list brings A and C, then A is
// replaced, B stays and C is added. For a name that occurs twice in one list the later entry wins.
void VeskDataTracker::MergeKeys(const std::optional<std::vector<EventKey>>& keys)
{
    if (!keys) return;
    // A list that is present but empty still creates the map, and Flush asks for a login only
    // while there is no map; an absent list changes nothing.
    if (!dynamicEventKeys) dynamicEventKeys.emplace();
    for (const EventKey& key : *keys) (*dynamicEventKeys)[key.name] = key;
}

} // namespace VeskGames::Tracking
