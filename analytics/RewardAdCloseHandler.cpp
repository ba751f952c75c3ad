/*
 * Start-up subscribes to the configuration events; a loaded configuration is remembered and leads
 * to a start check on the next frame. From then on each rewarded close with ad information runs
 * the same chain: count it, see whether the attribution services should start, then check
 * registration and conversions. The steps pass results through the preferences, so their order
 * matters: the counters must be written before the conditions read them, and the start flag before
 * the conversions look for it. Counters and one-shot flags outlive the process, while
 * trackingIOIsInit covers the current run.
 */
#include "analytics/RewardAdCloseHandler.h"

#include "analytics/DataTrackingManager.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/config/IGameConfig.h"
#include "framework/config/TrackIoConfig.h"
#include "framework/platform/GamePlugin.h"
#include "framework/thread/DelayToInvoke.h"
#include "framework/utils/EvalUtils.h"
#include "framework/utils/GameUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"

#include <charconv>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

using VeskGames::BuildTools::Config::AppConfig;
using VeskGames::Config::IGameConfig;
using VeskGames::Utils::GameUtils;
using Values = NewLogic::eval::EvalUtils::Values;

namespace {

// The first key holds the number of counted closes, the second is 1 once the services have been
// started by hand, and the third holds the registration time as decimal text.
constexpr const char* OpenRewardAdTimesKey = GameUtils::CommonUtils_OpenRewardAdTimes;
constexpr const char* TrackIOInitKey = GameUtils::CommonUtils_TRACKIO;
constexpr const char* FirstTimeKey = GameUtils::CommonUtils_TrackIOFirstTime;
constexpr std::int64_t SecondsPerDay = 86400;

AppConfig* BuildConfig() { return AppConfig::Instance(); }

// False also when there is no build configuration, so nothing is started by hand without one.
bool IsManualStart()
{
    const AppConfig* app = BuildConfig();
    return app && app->trackingIOManualInit;
}

// Without any attribution key there is nothing to start or attribute; the closes are still
// counted, since the reward milestones read the count.
bool HasAttributionKey()
{
    const AppConfig* app = BuildConfig();
    return app && (!app->trackingIOKey.empty() || !app->tenjinApiKey.empty() || !app->huoshanKey.empty() ||
                   !app->adjustKey.empty());
}

// One-shot flags must be on disk before the event they guard goes out, or a crash would send it
// twice. A store in memory (tests, an unusable data folder) never saves; that is no news.
void Persist(std::string_view what)
{
    if (!engine::Prefs::Save() && engine::Prefs::Current().IsPersistent())
        engine::LogWarning("RewardAdCloseHandler: ", what, " could not be saved; kept for the next save");
}

// Fires each condition's event once per installation: the flag is set (and saved) before the
// send, so a failing send is not retried. A condition without an event name sets nothing.
void FireOnce(const std::optional<std::vector<std::string>>& conditions,
              const std::optional<std::vector<std::string>>& events, std::string_view listKey, const Values& values)
{
    if (!conditions) return;
    for (std::size_t i = 0; i < conditions->size(); ++i) {
        const std::string& condition = (*conditions)[i];
        if (condition.empty()) continue;
        // The flag is named by the condition's position, counted from 1: the first trackIo
        // condition uses "RVEventrackIo1". Inserting a condition ahead of others therefore shifts
        // them to other flags, and one that has already fired may fire again.
        const std::string flag = std::string(RewardAdCloseHandler::RVEventKey) + std::string(listKey) + std::to_string(i + 1);
        // Tested before the expression, so a condition that has fired is not evaluated again.
        if (engine::Prefs::GetInt(flag) == 1) continue;
        if (!NewLogic::eval::EvalUtils::EvalExpression2(condition, values)) continue;
        // Conditions and events pair up by index, and the event list may be absent or shorter. The
        // flag stays unset in that case, so a later configuration that names the event can still
        // fire it.
        const std::string* eventName = events && i < events->size() ? &(*events)[i] : nullptr;
        if (!eventName || eventName->empty()) {
            engine::LogWarning("RewardAdCloseHandler: condition ", i + 1, " of ", listKey, " holds but names no event");
            continue;
        }
        engine::Prefs::SetInt(flag, 1);
        Persist(flag);
        engine::LogInfo("RewardAdCloseHandler: conversion ", *eventName);
        // Caught inside the loop so that one failing send does not keep the remaining conditions
        // from being checked.
        try {
            VeskGames::Tracking::DataTrackingManager::Instance().trackEvent(*eventName);
        } catch (const std::exception& error) {
            engine::LogError("RewardAdCloseHandler trackEvent ", *eventName, " ", error.what());
        }
    }
}

} // namespace

RewardAdCloseHandler& RewardAdCloseHandler::Instance()
{
    if (!instance) instance = std::make_unique<RewardAdCloseHandler>();
    return *instance;
}

// Clears process state and leaves the preferences alone: counters, one-shot flags and the
// registration time survive, as they would across a real restart.
void RewardAdCloseHandler::Reset()
{
    instance.reset();
    trackingIOIsInit = false;
}

void RewardAdCloseHandler::OnStartupAfterFirstScene()
{
    try {
        // The handlers capture nothing and look up Instance() when they fire, so after a Reset
        // they reach the new object instead of a destroyed one.
        VeskGames::Config::GameConfigHelper::SetonRemoteConfigLoadedEvent(
            [](IGameConfig& config) { Instance().RemoteInit(config); });
        VeskGames::Config::GameConfigHelper::SetonConfigLoadedEvent([](IGameConfig& config) { Instance().Init(config); });
        RewardAdCloseHandler& self = Instance();
        // An earlier run started the services: this run starts them at once.
        if (IsManualStart() && engine::Prefs::GetInt(TrackIOInitKey) == 1) self.TrackIOInit();
        self.EnsureRegistrationTime();
    } catch (const std::exception& error) {
        engine::LogError("RewardAdCloseHandler start-up ", error.what());
    }
}

void RewardAdCloseHandler::ShowTips(std::string_view text)
{
    VeskGames::Utils::GamePlugin::ShowTips(text, 0, false);
    engine::LogInfo(text);
}

// The result must be tested: before a configuration is loaded this shows the tip and returns
// nullptr.
IGameConfig* RewardAdCloseHandler::GameConfig()
{
    if (!gameConfig) ShowTips("GameConfig Error Null");
    return gameConfig;
}

void RewardAdCloseHandler::SetClock(Clock newClock) { clock = std::move(newClock); }

// An empty clock, the initial state, means the system's UTC time. Registration and elapsed time
// both read the time through here, so a replaced clock governs both.
engine::DateTime RewardAdCloseHandler::Now() const { return clock ? clock() : engine::DateTime::UtcNow(); }

void RewardAdCloseHandler::Init(IGameConfig& config) { Configure(config, "RewardAdCloseHandler Init "); }

void RewardAdCloseHandler::RemoteInit(IGameConfig& config) { Configure(config, "RewardAdCloseHandler RemoteInit "); }

// Shared by both handlers; a later call replaces the configuration that an earlier one stored. The
// pointer is set before the check is queued, because that check reads it through GameConfig().
void RewardAdCloseHandler::Configure(IGameConfig& config, const char* what)
{
    try {
        if (config.shouldOpenNativeTips()) ShowTips("提示开启");
        EnsureRegistrationTime();
        gameConfig = &config;
        DelayToInvoke::StartDelayToInvokeDoNextFrame([] {
            // This body runs on a later frame, when the outer try has long been left, so it needs
            // its own.
            try {
                Instance().CheckTrackIOInit(nullptr);
            } catch (const std::exception& error) {
                engine::LogError("RewardAdCloseHandler start check ", error.what());
            }
        });
    } catch (const std::exception& error) {
        engine::LogError(what, error.what());
    }
}

void RewardAdCloseHandler::CloseHandler(const RewardAdCloseInfo* adInfo)
{
    // The ad manager runs the reward's own close actions after this; nothing here may stop them.
    try {
        const IGameConfig* config = GameConfig();
        // Without a configuration the close is not even counted.
        if (!config) return;
        // A close without ad information adds nothing to the counters and skips the start check,
        // but registration and conversions are still checked against the stored values.
        if (adInfo) {
            // Counting comes first so that this close takes part in its own checks: with a start
            // threshold of 5, the fifth counted close starts the services. Starting comes before
            // CheckConversions, which requires the stored start flag, so a conversion can fire on
            // that same close.
            CountClose(*config, *adInfo);
            CheckTrackIOInit(adInfo);
            LogCounters("CheckReYunRewardTenTrack RewardShowCount");
        }
        if (!HasAttributionKey()) return;
        CheckRegister(*config);
        CheckConversions(*config);
    } catch (const std::exception& error) {
        engine::LogError("RewardAdCloseHandler CloseHandler ", error.what());
    } catch (...) {
        engine::LogError("RewardAdCloseHandler CloseHandler: unknown failure");
    }
}

// Updates up to three counters and then saves once, so they reach the disk together.
void RewardAdCloseHandler::CountClose(const IGameConfig& config, const RewardAdCloseInfo& adInfo)
{
    engine::Prefs::SetFloat(ContributionKey,
                            engine::Prefs::GetFloat(ContributionKey) + static_cast<float>(adInfo.price));
    engine::Prefs::SetInt(OpenRewardAdTimesKey, engine::Prefs::GetInt(OpenRewardAdTimesKey) + 1);
    // The threshold is inclusive: with RV10Ecpm at 100, a close at exactly 100 counts. Without a
    // tracking configuration this counter stands still while the other two go on.
    const std::optional<TrackIoConfig>& track = config.getTrackIoConfig();
    if (track && adInfo.ecpm >= track->RV10Ecpm)
        engine::Prefs::SetInt(AdConditionTimesKey, engine::Prefs::GetInt(AdConditionTimesKey) + 1);
    Persist("the reward counters");
}

void RewardAdCloseHandler::LogCounters(std::string_view prefix) const
{
    engine::LogInfo(prefix, engine::Prefs::GetInt(OpenRewardAdTimesKey), "====Contribution====",
                    engine::Prefs::GetFloat(ContributionKey), "========AdConditionTimes==========",
                    engine::Prefs::GetInt(AdConditionTimesKey));
}

// Reached from the next-frame check with nullptr and from a close with its record. The process
// flag is tested first, so the condition is no longer evaluated once the services run.
void RewardAdCloseHandler::CheckTrackIOInit(const RewardAdCloseInfo* adInfo)
{
    if (trackingIOIsInit) {
        engine::LogInfo("===TrackIOInitEd===");
        return;
    }
    const IGameConfig* config = GameConfig();
    if (!config || !HasAttributionKey() || !ShouldTrackIOInit(*config, adInfo)) return;
    TrackIOInit();
}

bool RewardAdCloseHandler::ShouldTrackIOInit(const IGameConfig& config, const RewardAdCloseInfo* adInfo)
{
    // A stored flag means an earlier start. Bringing the services back in a new run is the job of
    // OnStartupAfterFirstScene, which calls TrackIOInit directly and does not pass through here.
    if (!IsManualStart() || engine::Prefs::GetInt(TrackIOInitKey) == 1) return false;
    const int times = engine::Prefs::GetInt(OpenRewardAdTimesKey);
    const std::optional<TrackIoConfig>& track = config.getTrackIoConfig();
    // With no expression to evaluate, the plain count decides: a getTrackIOInit() of 3 is met from
    // the third counted close on.
    if (!track || track->trackIOInitEval.empty()) return times >= config.getTrackIOInit();

    // The check after a configuration load has no ad, so its expression sees an ecpm of 0.
    const double ecpm = adInfo ? adInfo->ecpm : 0.0;
    // Whole hours, rounded down: 7199 seconds give 1 and 7200 give 2.
    const auto hour = static_cast<std::int32_t>(SecondsSinceRegistration() / 3600);
    const double contribution = engine::Prefs::GetFloat(ContributionKey);
    const float seed = UserSeed();
    engine::LogInfo("ecpm=", ecpm, ", hour=", hour, ", contribution=", contribution, ", times=", times, ", seed=", seed);
    // Handed over as Lua values: nothing here becomes part of the expression's text.
    const Values values = {
        {"ecpm", ecpm},
        {"hour", std::int64_t{hour}},
        {"contribution", contribution},
        {"times", std::int64_t{times}},
        {"seed", static_cast<double>(seed)},
    };
    return NewLogic::eval::EvalUtils::EvalExpression2(track->trackIOInitEval, values);
}

// Both flags are set before the manager is called. If that call throws, this run does not try
// again, but the saved preference makes the next manual-start run call it at start-up.
void RewardAdCloseHandler::TrackIOInit()
{
    if (trackingIOIsInit) return;
    trackingIOIsInit = true;
    ShowTips("===TrackIOInit===");
    engine::Prefs::SetInt(TrackIOInitKey, 1);
    Persist(TrackIOInitKey);
    VeskGames::Tracking::DataTrackingManager::Instance().trackingIOManualInit();
}

// Waits until the close count reaches getOpenRedTimes(), then registers once. Any non-zero flag
// counts as registered, and it is saved before the call, so a failed registration is not repeated.
void RewardAdCloseHandler::CheckRegister(const IGameConfig& config)
{
    if (engine::Prefs::GetInt(OpenRewardAdTimesKey) < config.getOpenRedTimes()) return;
    if (engine::Prefs::GetInt(TrackingRegisterKey) != 0) return;
    engine::Prefs::SetInt(TrackingRegisterKey, 1);
    Persist(TrackingRegisterKey);
    const AppConfig* app = BuildConfig();
    if (app && app->debug) ShowTips("===TrackingRegister====");
    VeskGames::Tracking::DataTrackingManager::Instance().trackingRegister();
}

void RewardAdCloseHandler::CheckConversions(const IGameConfig& config)
{
    // Tests the stored flag, which TrackIOInit sets, and not the process one.
    if (engine::Prefs::GetInt(TrackIOInitKey) != 1) return;
    try {
        const std::int64_t elapsedSeconds = SecondsSinceRegistration();
        // Keeps the fraction, so 90 seconds give 1.5. The expressions see this number as
        // timesLimit.
        const double minutes = static_cast<double>(elapsedSeconds) / 60.0;
        engine::LogInfo("CheckReYunRewardTenTrack RewardShowCount", engine::Prefs::GetInt(OpenRewardAdTimesKey),
                        "====Contribution====", engine::Prefs::GetFloat(ContributionKey),
                        "========AdConditionTimes==========", engine::Prefs::GetInt(AdConditionTimesKey),
                        "====TotalMinutes===", minutes);
        const std::optional<TrackIoConfig>& track = config.getTrackIoConfig();
        if (!track) return;
        // One snapshot serves both lists, so their conditions judge the same counters and the same
        // moment. The names here are the ones the configured expressions may use.
        const Values values = {
            {"times", std::int64_t{engine::Prefs::GetInt(OpenRewardAdTimesKey)}},
            {"contribution", static_cast<double>(engine::Prefs::GetFloat(ContributionKey))},
            {"conditionTimes", std::int64_t{engine::Prefs::GetInt(AdConditionTimesKey)}},
            {"timesLimit", minutes},
        };
        FireOnce(track->TrackIOEval, track->TrackIOEvents, trackIoKey, values);
        FireOnce(track->ShuShuEval, track->ShuShuEvents, shuShuKey, values);
        CheckOlderConditions(config, elapsedSeconds);
    } catch (const std::exception& error) {
        engine::LogError("RewardAdCloseHandler conversion checks ", error.what());
    }
}

// Covers the first 24 hours after registration: 86399 seconds still pass, while 86400 stop here
// and log 1 day.
void RewardAdCloseHandler::CheckOlderConditions(const IGameConfig& config, std::int64_t elapsedSeconds)
{
    const std::optional<TrackIoConfig>& track = config.getTrackIoConfig();
    if (!track || !track->RV10Eval) return;
    if (elapsedSeconds >= SecondsPerDay) {
        engine::LogInfo("CheckReYunRewardTenTrack RegisterTime", elapsedSeconds / SecondsPerDay);
        return;
    }
    const std::vector<std::string>& conditions = *track->RV10Eval;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (conditions[i].empty()) continue;
        // No list key goes into this name, so the first condition uses "RVEven1", which stays
        // apart from the "RVEventrackIo1" of FireOnce.
        const std::string flag = std::string(RVEventKey) + std::to_string(i + 1);
        if (engine::Prefs::GetInt(flag) == 1) continue;
        // Each of the first three conditions sees one counter; later ones see none.
        Values values;
        if (i == 0) values = {{"times", std::int64_t{engine::Prefs::GetInt(OpenRewardAdTimesKey)}}};
        if (i == 1) values = {{"contribution", static_cast<double>(engine::Prefs::GetFloat(ContributionKey))}};
        if (i == 2) values = {{"conditionTimes", std::int64_t{engine::Prefs::GetInt(AdConditionTimesKey)}}};
        if (!NewLogic::eval::EvalUtils::EvalExpression2(conditions[i], values)) continue;
        engine::Prefs::SetInt(flag, 1);
        Persist(flag);
    }
    LogCounters("CheckReYunRewardTenTrack RewardShowCount");
}

// The first stored time wins. Start-up, Configure and RegistrationSeconds can all call this in any
// order, because a present key is never overwritten here.
void RewardAdCloseHandler::EnsureRegistrationTime()
{
    if (engine::Prefs::HasKey(FirstTimeKey)) return;
    // Decimal text, not an integer preference: 32-bit seconds run out in 2038.
    const std::int64_t seconds = GameUtils::ToUnixTimestamp(Now());
    engine::Prefs::SetString(FirstTimeKey, std::to_string(seconds));
    Persist(FirstTimeKey);
    engine::LogInfo("添加注冊時間", seconds);
}

std::int64_t RewardAdCloseHandler::RegistrationSeconds()
{
    EnsureRegistrationTime();
    const std::string text = engine::Prefs::GetString(FirstTimeKey);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be a number: "1700000000" is accepted, but for "1700000000x" parsing
    // stops at the x, end falls short of the text's end and the value is refused.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return seconds;
    // An integer stored by an earlier build (text reads as "") is taken as it is; anything else
    // would make every time condition meaningless, so the install registers again now.
    if (text.empty()) return engine::Prefs::GetInt(FirstTimeKey);
    engine::LogWarning("RewardAdCloseHandler: unreadable registration time, registering now");
    // The key has to go first, since EnsureRegistrationTime does nothing while it exists.
    engine::Prefs::DeleteKey(FirstTimeKey);
    EnsureRegistrationTime();
    return GameUtils::ToUnixTimestamp(Now());
}

// When RegistrationSeconds has to store the time itself, the two readings are moments apart and
// the result is about 0, so time conditions start counting from there.
std::int64_t RewardAdCloseHandler::SecondsSinceRegistration()
{
    return GameUtils::ToUnixTimestamp(Now()) - RegistrationSeconds();
}

// Drawn once and then read back from the preferences, so a start expression that compares seed
// with a limit puts the same installation on the same side at each check.
float RewardAdCloseHandler::UserSeed()
{
    if (!engine::Prefs::HasKey(USER_SEED_KEY)) {
        engine::Prefs::SetFloat(USER_SEED_KEY, engine::Random::Value());
        Persist(USER_SEED_KEY);
    }
    return engine::Prefs::GetFloat(USER_SEED_KEY);
}
