/*
 * Fans each analytics call out to the registered sinks, one guarded call per sink, and passes
 * events on to TalkingData as well. Events come in from direct callers, from the framework's event
 * hook, from Java messages and from the broadcasts for login, reward and purchase, and they all
 * meet in trackEvent. Base events take a separate road: they go to a single static hook and not to
 * the sinks. The retention and in-app action events are sent once each, which stored preferences
 * remember between runs. AwakeValidly connects the sources and OnDestroy disconnects them.
 */
#include "analytics/DataTrackingManager.h"

#include "framework/config/AppConfig.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/GameConfig.h"
#include "framework/debug/DebugTool.h"
#include "framework/events/TrackEventHook.h"
#include "framework/events/VeskBroadcastEvent.h"
#include "framework/utils/GameUtils.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeName.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "platform/PersonalData.h"
#include "platform/analytics/TalkingData.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <optional>
#include <typeinfo>

namespace VeskGames::Tracking {

using VeskGames::BuildTools::Config::AppConfig;
using VeskGames::Utils::GameUtils;

namespace {

// The dotted full name of a sink's run-time type ("VeskGames.Tracking.VeskDataTracker").
std::string RuntimeTypeName(const DataTracker& sink)
{
    // The demangled text is allocated with malloc and belongs to the caller, so it is copied into
    // the string before being freed. When demangling fails the mangled name is used, and freeing
    // the null pointer does nothing.
    const char* mangled = typeid(sink).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return engine::detail::DotsForColons(name);
}

// The parameters as JSON for the log: personal values masked, since log files leave the device.
std::string MaskedJson(const TrackParameters& parameters)
{
    // Masks a copy, because the sinks must still receive the real values.
    TrackParameters masked = parameters;
    for (auto& [key, value] : masked) {
        if (platform::IsPersonalKey(key)) value = platform::MaskPersonal(value);
    }
    return GameUtils::DictionaryToJson(masked);
}

// A JSON member as the text a sink receives: strings as they are, null as "", booleans the
// way the rest of the system writes them, anything else as compact JSON.
std::string MemberText(const engine::Json& value)
{
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return value.dump();
}

// A member that is missing or is not an object adds nothing. An object such as
// {"level":3,"won":true} adds the pairs ("level", "3") and ("won", "True").
void CopyMembers(const engine::Json& object, const char* name, TrackParameters& into)
{
    const auto found = object.find(name);
    if (found == object.end() || !found->is_object()) return;
    for (const auto& [key, value] : found->items()) into.emplace_back(key, MemberText(value));
}

// Runs one sink's call; a sink that throws is logged and the caller goes on with the next.
template <typename Call>
void Guarded(const char* operation, const std::string& typeName, Call&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        engine::LogError(operation, " failed in ", typeName, ": ", error.what());
    } catch (...) {
        engine::LogError(operation, " failed in ", typeName);
    }
}

// The whole text has to be one decimal number within 64 bits. "1700000000" is accepted; "", "12a",
// " 12" and "+12" are refused, since from_chars skips no blanks and takes no plus sign.
std::optional<std::int64_t> ParseSeconds(const std::string& text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || text.empty()) return std::nullopt;
    return value;
}

} // namespace

DataTrackingManager::BaseEventHook DataTrackingManager::baseEventHook;

DataTrackingManager::DataTrackingManager() = default;

DataTrackingManager::~DataTrackingManager() = default;

DataTrackingManager& DataTrackingManager::Instance()
{
    DataTrackingManager* manager = SingletonComponent<DataTrackingManager>::Instance();
    BUBBLES_ASSERT(manager != nullptr);
    return *manager;
}

void DataTrackingManager::OnStartupBeforeFirstScene() { static_cast<void>(Instance()); }

void DataTrackingManager::SetBaseEventHook(BaseEventHook hook) { baseEventHook = std::move(hook); }

void DataTrackingManager::trackBase(const std::string& eventName, const TrackParameters* parameters)
{
    // Calls a copy, so a hook that replaces itself while running does not destroy the function
    // being executed.
    const BaseEventHook hook = baseEventHook;
    if (!hook) return;
    try {
        hook(eventName, parameters);
    } catch (const std::exception& error) {
        engine::LogError("base event ", eventName, " failed: ", error.what());
    } catch (...) {
        engine::LogError("base event ", eventName, " failed");
    }
}

void DataTrackingManager::AwakeValidly()
{
    appConfig = AppConfig::Instance();
    // Also serves as the mark that this instance really started: OnDestroy and trackEvent test it
    // for null.
    talkingData = std::make_unique<platform::analytics::TalkingData>();
    StartTalkingData();
    // No remote configuration is loaded this early, so the event server does not record it yet.
    trackBase("Base_StartGame");
    SubscribeBroadcasts();
    // The hook is held outside this component, so it keeps a handle and not a bare pointer; once
    // the component is gone the call falls through.
    engine::ComponentHandle<DataTrackingManager> self = this;
    TrackEventHook::Set([self](const std::string& eventName, const TrackEventHook::Parameters* parameters) {
        if (DataTrackingManager* manager = self.Get()) manager->trackEvent(eventName, parameters);
    });
}

void DataTrackingManager::StartTalkingData()
{
    const auto* localized = appConfig ? appConfig->GetLocalizedConfig() : nullptr;
    // Without a key no session is opened, but the object stays, so trackEvent still passes events
    // to it and OnDestroy has to ask whether a session was started.
    if (!localized || localized->talkingDataKey.empty()) return;
    talkingData->SessionStarted(localized->talkingDataKey, appConfig->GetChannelID());
    talkingData->SetExceptionReportEnabled(true);
}

void DataTrackingManager::SubscribeBroadcasts()
{
    engine::ComponentHandle<DataTrackingManager> self = this;
    // Wraps a member function into a handler that looks the manager up at each broadcast and does
    // nothing once it is gone.
    const auto bind = [self](void (DataTrackingManager::*handler)()) {
        return [self, handler] {
            if (DataTrackingManager* manager = self.Get()) (manager->*handler)();
        };
    };
    subscriptions.push_back(VeskBroadcastEvent::VKLoginEvent.Subscribe(bind(&DataTrackingManager::OnLogin)));
    subscriptions.push_back(VeskBroadcastEvent::VKShowRewardEvent.Subscribe(bind(&DataTrackingManager::OnShowReward)));
    subscriptions.push_back(VeskBroadcastEvent::VKClickRewardEvent.Subscribe(bind(&DataTrackingManager::OnClickReward)));
    subscriptions.push_back(VeskBroadcastEvent::VKPurchaseEvent.Subscribe(bind(&DataTrackingManager::OnPurchase)));
}

void DataTrackingManager::Start()
{
    // Sinks register with a manager that already exists, so the same event tracked from
    // AwakeValidly would have found none of them.
    const TrackParameters parameters = {{"ScreenWidth", std::to_string(engine::Screen::Width())},
                                        {"ScreenHeight", std::to_string(engine::Screen::Height())}};
    trackEvent("EnterGame", &parameters);
}

// Focus changes go only to the base hook; the sinks and TalkingData do not hear of them.
void DataTrackingManager::OnApplicationFocus(bool hasFocus) { trackBase(hasFocus ? "Base_Reception" : "Base_Backstage"); }

void DataTrackingManager::OnDestroy()
{
    // Harmless for an instance that never subscribed, as its list is empty.
    for (const auto& subscription : subscriptions) subscription->Release();
    subscriptions.clear();
    // A duplicate removed at creation never started anything.
    if (!talkingData) return;
    // Reached only by the instance that set the hook. A duplicate that cleared it would cut the
    // live manager off from the framework's events.
    TrackEventHook::Clear();
    if (talkingData->IsSessionStarted()) talkingData->SessionStoped();
    engine::LogInfo("onDestroy");
}

// Takes ownership in any case: a sink refused as a duplicate is destroyed when this returns. The
// first sink of a type stays.
void DataTrackingManager::RegisterTracker(std::unique_ptr<DataTracker> sink)
{
    if (!sink) {
        engine::LogError("Tracker Register: no tracker given");
        return;
    }
    // Taken from the object and not from the pointer, so it names the concrete class; two
    // different sinks never clash through their common base.
    const std::type_index type(typeid(*sink));
    std::string typeName = RuntimeTypeName(*sink);
    if (HasTracker(type)) {
        engine::LogError("Tracker [", typeName, "] has been registered!");
        return;
    }
    engine::LogInfo("Tracker Register Success Type =", typeName);
    _dataTrackers.push_back({type, std::move(typeName), std::move(sink)});
}

bool DataTrackingManager::HasTracker(std::type_index type) const
{
    for (const Entry& entry : _dataTrackers) {
        if (entry.type == type) return true;
    }
    return false;
}

// The label is fetched once and shared by the sinks, which are called in the order they
// registered, with TalkingData last. A sink that throws loses only its own call. The outer guard
// covers what runs before the sinks: if the label cannot be had, the event reaches nobody, but the
// caller still carries on.
void DataTrackingManager::trackEvent(const std::string& name, const TrackParameters* parameters, const TrackParameters* atadInfoParameters)
{
    try {
        // The payload is logged only behind the log switch, and never with personal values.
        if (parameters && DebugTool::IsDebugEnabled()) {
            engine::LogInfo("+++++++++++++++++++++trackEvent:", name, ", jsonParams:", MaskedJson(*parameters));
        } else {
            engine::LogInfo("+++++++++++++++++++++trackEvent:", name);
        }
        const std::string label = GameUtils::GetUserLabel();
        for (const Entry& entry : _dataTrackers) {
            Guarded("trackEvent", entry.typeName, [&] { entry.sink->trackEvent(name, label, parameters, atadInfoParameters); });
        }
        if (!talkingData) return;
        Guarded("trackEvent", "TalkingData", [&] {
            // A null pointer and an empty list differ here: null sends the bare name, while an
            // empty list still sends the label. The ad information is not passed to TalkingData.
            if (parameters) {
                talkingData->OnEvent(name, label, *parameters);
            } else {
                talkingData->OnEvent(name);
            }
        });
    } catch (const std::exception& error) {
        engine::LogError("trackEvent ", name, " failed: ", error.what());
    }
}

void DataTrackingManager::login()
{
    for (const Entry& entry : _dataTrackers) {
        engine::LogInfo("+++++++++++++++++++++login");
        Guarded("login", entry.typeName, [&] { entry.sink->login(); });
    }
}

void DataTrackingManager::trackingIOManualInit()
{
    // Does nothing unless the configuration asks for a manual start; without that setting the
    // Adjust sink already starts from its own init.
    if (!appConfig || !appConfig->trackingIOManualInit) return;
    for (const Entry& entry : _dataTrackers) {
        Guarded("doManualInit", entry.typeName, [&] { entry.sink->doManualInit(true); });
    }
}

void DataTrackingManager::trackingRegister()
{
    for (const Entry& entry : _dataTrackers) {
        Guarded("register", entry.typeName, [&] { entry.sink->register_(); });
    }
}

void DataTrackingManager::trackingLogin()
{
    for (const Entry& entry : _dataTrackers) {
        Guarded("login", entry.typeName, [&] { entry.sink->login(); });
    }
}

void DataTrackingManager::trackLevel(const std::string& type, const std::string& level)
{
    for (const Entry& entry : _dataTrackers) {
        Guarded("trackLevel", entry.typeName, [&] { entry.sink->trackLevel(type, level); });
    }
}

void DataTrackingManager::userSet(const TrackParameters& parameters)
{
    if (DebugTool::IsDebugEnabled()) {
        engine::LogInfo("+++++++++++++++++++++userSet, jsonParams:", MaskedJson(parameters));
    } else {
        engine::LogInfo("+++++++++++++++++++++userSet");
    }
    // Built once from the unmasked values, outside the guards, so a failure here goes to the
    // caller. TalkingData gets no user properties.
    const std::string json = GameUtils::DictionaryToJson(parameters);
    for (const Entry& entry : _dataTrackers) {
        Guarded("userSet", entry.typeName, [&] { entry.sink->userSet(json); });
    }
}

// Routes a message by its method name. False means that the name is unknown, not that the event
// failed: a malformed event is dropped and still counts as handled.
bool DataTrackingManager::OnJavaMessage(std::string_view method, std::string_view text)
{
    if (method == "NativeTrackEvent") {
        NativeTrackEvent(text);
        return true;
    }
    if (method == "IOSNativeTrackEvent") {
        IOSNativeTrackEvent(text);
        return true;
    }
    return false;
}

void DataTrackingManager::NativeTrackEvent(std::string_view json)
{
    if (json.empty()) return;
    // The last argument turns parse exceptions off: broken text gives a discarded value, which
    // fails the object test below.
    const engine::Json parsed = engine::Json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        engine::LogError("JavaTrackEvent Error: the event is not a JSON object; dropped");
        return;
    }
    const auto eventName = parsed.find("eventName");
    if (eventName == parsed.end()) return;
    try {
        TrackParameters parameters;
        TrackParameters atadInfoParameters;
        CopyMembers(parsed, "parameters", parameters);
        CopyMembers(parsed, "atadInfoParameters", atadInfoParameters);
        // Both pointers are set even when the message had neither member, so receivers see empty
        // lists and not absent ones. For example {"eventName":"Buy","parameters":{"n":1}} tracks
        // "Buy" with ("n", "1") and an empty ad list.
        trackEvent(MemberText(*eventName), &parameters, &atadInfoParameters);
    } catch (const std::exception& error) {
        engine::LogError("JavaTrackEvent Error: ", error.what());
    }
}

// Differs from NativeTrackEvent in the shape it reads: two flat members in place of two objects.
// "position" becomes the one event parameter and "callbackInfo" the one ad parameter; a
// "callbackInfo" that is itself an object is kept as compact JSON text.
void DataTrackingManager::IOSNativeTrackEvent(std::string_view json)
{
    if (json.empty()) return;
    const engine::Json parsed = engine::Json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        engine::LogError("JavaTrackEvent Error: the event is not a JSON object; dropped");
        return;
    }
    const auto eventName = parsed.find("eventName");
    if (eventName == parsed.end()) return;
    try {
        TrackParameters parameters;
        TrackParameters atadInfoParameters;
        if (const auto position = parsed.find("position"); position != parsed.end()) {
            parameters.emplace_back("position", MemberText(*position));
        }
        if (const auto callbackInfo = parsed.find("callbackInfo"); callbackInfo != parsed.end()) {
            atadInfoParameters.emplace_back("callbackInfo", MemberText(*callbackInfo));
        }
        trackEvent(MemberText(*eventName), &parameters, &atadInfoParameters);
    } catch (const std::exception& error) {
        engine::LogError("JavaTrackEvent Error: ", error.what());
    }
}

void DataTrackingManager::SetClock(Clock newClock) { clock = std::move(newClock); }

engine::DateTime DataTrackingManager::Now() const { return clock ? clock() : engine::DateTime::Now(); }

// Stores the time of the first login once, then compares each login with it and sends the
// retention event whose day has come. The time is kept as text in Unix seconds, so it is parsed
// again on every login, the first included.
void DataTrackingManager::OnLogin()
{
    try {
        const engine::DateTime now = Now();
        const char* const firstLoginKey = VeskBroadcastEvent::ADJUST_FIRST_LOGIN;
        if (!engine::Prefs::HasKey(firstLoginKey)) {
            const std::string stamp = std::to_string(GameUtils::ToUnixTimestamp(now));
            engine::Prefs::SetString(firstLoginKey, stamp);
            engine::LogInfo("输出时间戳+——：", stamp);
        }
        std::optional<std::int64_t> seconds = ParseSeconds(engine::Prefs::GetString(firstLoginKey));
        if (!seconds) {
            // A damaged value would otherwise fail every login from now on: the count starts again.
            engine::LogError("the stored first-login time is not a number; counting retention from now");
            seconds = GameUtils::ToUnixTimestamp(now);
            engine::Prefs::SetString(firstLoginKey, std::to_string(*seconds));
        }
        // Both ends of the interval are date-times, so the stored seconds are converted before the
        // days are counted.
        const engine::DateTime first = GameUtils::ToLocalDateTime(*seconds);
        engine::LogInfo("输出转化时间:", first.ToString());
        engine::LogInfo("输出当前时间时间:", now.ToString());
        const int days = GameUtils::GetTimeIntervalDays(first, now);
        engine::LogInfo("VKEVENT: days=", days);
        struct Step {
            int days;
            const char* eventName;
        };
        // Retention is counted on the second, third and seventh calendar day of the install.
        const Step steps[] = {{1, VeskBroadcastEvent::EVENT_RETENTION_1_DAY},
                              {2, VeskBroadcastEvent::EVENT_RETENTION_3_DAY},
                              {6, VeskBroadcastEvent::EVENT_RETENTION_7_DAY}};
        for (const Step& step : steps) {
            // The day must match exactly and nothing is caught up: a player who logs in at days 0,
            // 3 and 6 gets only the event for 6. The stored flag stops a second login on the same
            // day from sending it again.
            if (days != step.days || engine::Prefs::HasKey(step.eventName)) continue;
            trackEvent(step.eventName);
            // Set after the tracking call, which logs a failing sink and does not throw for it;
            // the step therefore counts as sent even if a sink failed.
            engine::Prefs::SetInt(step.eventName, 1);
            // The steps have different day numbers, so no other one can match.
            return;
        }
    } catch (const std::exception& error) {
        engine::LogError("retention check failed: ", error.what());
    }
}

// Sends a view event for each reward shown and, once enough were shown, a single in-app action
// event. The count is stored before the early returns, so it goes on across runs and also after
// the action was sent.
void DataTrackingManager::OnShowReward()
{
    engine::LogInfo("VKEVENT enter show Ad");
    trackEvent(VeskBroadcastEvent::EVENT_AD_VIEW);
    const int count = engine::Prefs::GetInt(VeskBroadcastEvent::ADJUST_REWARD_COUNT, 0) + 1;
    engine::Prefs::SetInt(VeskBroadcastEvent::ADJUST_REWARD_COUNT, count);
    if (engine::Prefs::HasKey(VeskBroadcastEvent::EVENT_KEY_INAPP_ACTION)) return;
    const int needed = VeskGames::Config::ConfigManager<NewLogic::Config::GameConfig>::Instance().GetConfig().adjustShowEventNum;
    // With 5 needed, views 1 to 4 stop here and the fifth sends the event. Comparing by "less
    // than" also covers a threshold lowered later: with 7 views stored and 5 now needed, the next
    // view sends it.
    if (count < needed) return;
    trackEvent(VeskBroadcastEvent::EVENT_KEY_INAPP_ACTION);
    // The presence of the key is what the check above tests, not its value.
    engine::Prefs::SetInt(VeskBroadcastEvent::EVENT_KEY_INAPP_ACTION, 1);
}

void DataTrackingManager::OnClickReward()
{
    engine::LogInfo("VKEVENT enter click Ad");
    trackEvent(VeskBroadcastEvent::EVENT_AD_CLICK);
}

// No flag is stored, so each purchase broadcast sends the event again, as with clicks.
void DataTrackingManager::OnPurchase()
{
    engine::LogInfo("VKEVENT enter purchase");
    trackEvent(VeskBroadcastEvent::EVENT_PURCHASE);
}

} // namespace VeskGames::Tracking
