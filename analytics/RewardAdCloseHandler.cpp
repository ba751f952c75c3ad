#include "analytics/RewardAdCloseHandler.h"

#include "analytics/DataTrackingManager.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/config/IGameConfig.h"
#include "framework/platform/GamePlugin.h"
#include "framework/thread/DelayToInvoke.h"
#include "framework/utils/EvalUtils.h"
#include "framework/utils/GameUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

using VeskGames::Utils::GameUtils;

namespace {

std::unique_ptr<RewardAdCloseHandler> current;

constexpr double SecondsPerDay = 86400.0;

void ShowTips(const std::string& text)
{
    VeskGames::Utils::GamePlugin::ShowTips(text, 0, false);
    engine::LogInfo(text);
}

int Times() { return engine::Prefs::GetInt(GameUtils::CommonUtils_OpenRewardAdTimes); }
double Contribution() { return engine::Prefs::GetFloat(RewardAdCloseHandler::ContributionKey); }
int ConditionTimes() { return engine::Prefs::GetInt(RewardAdCloseHandler::AdConditionTimesKey); }

} // namespace

RewardAdCloseHandler::RewardAdCloseHandler(const VeskGames::BuildTools::Config::AppConfig& config, TrackingActions trackingActions)
    : appConfig(config), actions(std::move(trackingActions)), clock([] { return GameUtils::CurrentTimeMillis(); }),
      self(std::make_shared<RewardAdCloseHandler*>(this))
{
}

RewardAdCloseHandler::~RewardAdCloseHandler() { *self = nullptr; }

RewardAdCloseHandler* RewardAdCloseHandler::Instance() { return current.get(); }

void RewardAdCloseHandler::OnStartupAfterFirstScene()
{
    const auto* config = VeskGames::BuildTools::Config::AppConfig::Instance();
    if (config == nullptr) {
        engine::LogError("RewardAdCloseHandler: no application configuration, the gate is not started");
        return;
    }
    using VeskGames::Tracking::DataTrackingManager;
    current = std::make_unique<RewardAdCloseHandler>(
        *config, TrackingActions{
                     .trackEvent = [](const std::string& eventName, const VeskGames::Tracking::TrackParameters* parameters) {
                         DataTrackingManager::Instance().trackEvent(eventName, parameters);
                     },
                     .trackingIOManualInit = [] { DataTrackingManager::Instance().trackingIOManualInit(); },
                     .trackingRegister = [] { DataTrackingManager::Instance().trackingRegister(); },
                 });
    using VeskGames::Config::GameConfigHelper;
    GameConfigHelper::SetonRemoteConfigLoadedEvent([](VeskGames::Config::IGameConfig& loaded) {
        if (RewardAdCloseHandler* gate = Instance()) gate->RemoteInit(loaded);
    });
    GameConfigHelper::SetonConfigLoadedEvent([](VeskGames::Config::IGameConfig& loaded) {
        if (RewardAdCloseHandler* gate = Instance()) gate->Init(loaded);
    });
    current->StartUp();
}

void RewardAdCloseHandler::SetClock(Clock now) { clock = std::move(now); }

VeskGames::Config::IGameConfig* RewardAdCloseHandler::GameConfig() const
{
    if (gameConfig == nullptr) ShowTips("GameConfig Error Null");
    return gameConfig;
}

void RewardAdCloseHandler::StartUp()
{
    if (appConfig.trackingIOManualInit && engine::Prefs::GetInt(GameUtils::CommonUtils_TRACKIO) == 1) StartSdks();
    StoreRegistrationTime();
}

void RewardAdCloseHandler::StoreRegistrationTime()
{
    if (engine::Prefs::HasKey(GameUtils::CommonUtils_TrackIOFirstTime)) return;
    // Seconds are kept as decimal text: a 32-bit integer preference would run out in 2038.
    const std::int64_t seconds = clock() / 1000;
    engine::Prefs::SetString(GameUtils::CommonUtils_TrackIOFirstTime, std::to_string(seconds));
    engine::LogInfo("添加注冊時間", seconds);
}

std::int64_t RewardAdCloseHandler::RegistrationSeconds() const
{
    const std::string text = engine::Prefs::GetString(GameUtils::CommonUtils_TrackIOFirstTime);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return seconds;
    // A value an older build stored as an integer.
    if (text.empty() && engine::Prefs::HasKey(GameUtils::CommonUtils_TrackIOFirstTime)) {
        return engine::Prefs::GetInt(GameUtils::CommonUtils_TrackIOFirstTime);
    }
    return clock() / 1000;
}

double RewardAdCloseHandler::SecondsSinceRegistration() const
{
    return static_cast<double>(clock() / 1000 - RegistrationSeconds());
}

bool RewardAdCloseHandler::HasAttributionKey() const
{
    return !appConfig.trackingIOKey.empty() || !appConfig.tenjinApiKey.empty() || !appConfig.huoshanKey.empty() ||
           !appConfig.adjustKey.empty();
}

void RewardAdCloseHandler::Configure(VeskGames::Config::IGameConfig& config)
{
    if (config.shouldOpenNativeTips()) ShowTips("提示开启");
    StoreRegistrationTime();
    gameConfig = &config;
    DelayToInvoke::StartDelayToInvokeDoNextFrame([weakSelf = std::weak_ptr<RewardAdCloseHandler*>(self)] {
        const auto alive = weakSelf.lock();
        if (alive && *alive != nullptr) (*alive)->CheckStart(std::nullopt);
    });
}

void RewardAdCloseHandler::Init(VeskGames::Config::IGameConfig& config)
{
    try {
        Configure(config);
    } catch (const std::exception& error) {
        engine::LogError("RewardAdCloseHandler Init", error.what());
    }
}

void RewardAdCloseHandler::RemoteInit(VeskGames::Config::IGameConfig& config)
{
    try {
        Configure(config);
    } catch (const std::exception& error) {
        engine::LogError("RewardAdCloseHandler RemoteInit", error.what());
    }
}

void RewardAdCloseHandler::CloseHandler(const std::optional<RewardAdInfo>& adInfo)
{
    VeskGames::Config::IGameConfig* config = GameConfig();
    if (config == nullptr) return;
    if (adInfo) {
        // Counted with or without an attribution key: the reward bridge's milestone events
        // read this count, and the desktop build has no key at all.
        engine::Prefs::SetFloat(ContributionKey, static_cast<float>(Contribution() + adInfo->price));
        engine::Prefs::SetInt(GameUtils::CommonUtils_OpenRewardAdTimes, Times() + 1);
        const auto& trackIo = config->getTrackIoConfig();
        if (trackIo && adInfo->ecpm >= trackIo->RV10Ecpm) engine::Prefs::SetInt(AdConditionTimesKey, ConditionTimes() + 1);
        if (HasAttributionKey()) CheckStart(adInfo);
        engine::LogInfo("CheckReYunRewardTenTrack RewardShowCount", Times(), "====Contribution====", Contribution(),
                        "========AdConditionTimes==========", ConditionTimes());
    }
    if (!HasAttributionKey()) return;
    CheckRegister();
    CheckConversions();
}

void RewardAdCloseHandler::CheckStart(const std::optional<RewardAdInfo>& adInfo)
{
    if (isSdkStarted) {
        engine::LogInfo("===TrackIOInitEd===");
        return;
    }
    if (gameConfig == nullptr || !Judge(adInfo)) return;
    StartSdks();
}

float RewardAdCloseHandler::UserSeed()
{
    if (engine::Prefs::HasKey(USER_SEED_KEY)) return engine::Prefs::GetFloat(USER_SEED_KEY);
    const float seed = engine::Random::Value();
    engine::Prefs::SetFloat(USER_SEED_KEY, seed);
    return seed;
}

bool RewardAdCloseHandler::Judge(const std::optional<RewardAdInfo>& adInfo)
{
    if (!appConfig.trackingIOManualInit || engine::Prefs::GetInt(GameUtils::CommonUtils_TRACKIO) == 1) return false;
    const auto& trackIo = gameConfig->getTrackIoConfig();
    if (!trackIo || trackIo->trackIOInitEval.empty()) return Times() >= gameConfig->getTrackIOInit();
    const double ecpm = adInfo ? adInfo->ecpm : 0.0;
    const auto hour = static_cast<std::int64_t>(SecondsSinceRegistration() / 3600.0);
    const double contribution = Contribution();
    const int times = Times();
    const float seed = UserSeed();
    engine::LogInfo("ecpm=", ecpm, ", hour=", hour, ", contribution=", contribution, ", times=", times, ", seed=", seed);
    return NewLogic::eval::EvalUtils::EvalExpression2(trackIo->trackIOInitEval, {{"ecpm", ecpm},
                                                                                {"hour", hour},
                                                                                {"contribution", contribution},
                                                                                {"times", std::int64_t{times}},
                                                                                {"seed", static_cast<double>(seed)}});
}

void RewardAdCloseHandler::StartSdks()
{
    if (isSdkStarted) return;
    isSdkStarted = true;
    ShowTips("===TrackIOInit===");
    engine::Prefs::SetInt(GameUtils::CommonUtils_TRACKIO, 1);
    if (actions.trackingIOManualInit) actions.trackingIOManualInit();
}

void RewardAdCloseHandler::CheckRegister()
{
    if (Times() < gameConfig->getOpenRedTimes() || engine::Prefs::GetInt(TrackingRegisterKey) != 0) return;
    engine::Prefs::SetInt(TrackingRegisterKey, 1);
    if (appConfig.debug) ShowTips("===TrackingRegister====");
    if (actions.trackingRegister) actions.trackingRegister();
}

void RewardAdCloseHandler::SendOnce(const std::string& flag, const std::string& eventName)
{
    if (engine::Prefs::GetInt(flag) == 1) return;
    // The flag goes first: an event that fails to send is not retried.
    engine::Prefs::SetInt(flag, 1);
    if (eventName.empty()) {
        engine::LogWarning("RewardAdCloseHandler: no event name for ", flag);
        return;
    }
    try {
        if (actions.trackEvent) actions.trackEvent(eventName, nullptr);
    } catch (const std::exception& error) {
        engine::LogError("RewardAdCloseHandler: sending ", eventName, " failed: ", error.what());
    }
}

void RewardAdCloseHandler::CheckConversions()
{
    if (engine::Prefs::GetInt(GameUtils::CommonUtils_TRACKIO) != 1) return;
    try {
        const auto& trackIo = gameConfig->getTrackIoConfig();
        const double minutes = SecondsSinceRegistration() / 60.0;
        const std::int64_t times = Times();
        const double contribution = Contribution();
        const std::int64_t conditionTimes = ConditionTimes();
        engine::LogInfo("CheckReYunRewardTenTrack RewardShowCount", times, "====Contribution====", contribution,
                        "========AdConditionTimes==========", conditionTimes, "====TotalMinutes===", minutes);
        if (!trackIo) return;
        const NewLogic::eval::EvalUtils::Values values{
            {"times", times}, {"contribution", contribution}, {"conditionTimes", conditionTimes}, {"timesLimit", minutes}};
        const auto checkList = [&](const std::optional<std::vector<std::string>>& conditions,
                                   const std::optional<std::vector<std::string>>& events, const char* key) {
            if (!conditions) return;
            for (std::size_t i = 0; i < conditions->size(); ++i) {
                const std::string& condition = (*conditions)[i];
                if (condition.empty() || !NewLogic::eval::EvalUtils::EvalExpression2(condition, values)) continue;
                const std::string eventName = events && i < events->size() ? (*events)[i] : std::string();
                SendOnce(std::string(RVEventKey) + key + std::to_string(i + 1), eventName);
            }
        };
        checkList(trackIo->TrackIOEval, trackIo->TrackIOEvents, trackIoKey);
        checkList(trackIo->ShuShuEval, trackIo->ShuShuEvents, shuShuKey);

        if (!trackIo->RV10Eval) return;
        const double seconds = SecondsSinceRegistration();
        if (seconds >= SecondsPerDay) {
            engine::LogInfo("CheckReYunRewardTenTrack RegisterTime", static_cast<std::int64_t>(seconds / SecondsPerDay));
            return;
        }
        for (std::size_t i = 0; i < trackIo->RV10Eval->size(); ++i) {
            NewLogic::eval::EvalUtils::Values single;
            if (i == 0) single = {{"times", times}};
            else if (i == 1) single = {{"contribution", contribution}};
            else if (i == 2) single = {{"conditionTimes", conditionTimes}};
            const std::string flag = std::string(RVEventKey) + std::to_string(i + 1);
            if (NewLogic::eval::EvalUtils::EvalExpression2((*trackIo->RV10Eval)[i], single) && engine::Prefs::GetInt(flag) != 1) {
                engine::Prefs::SetInt(flag, 1);
            }
        }
        engine::LogInfo("CheckReYunRewardTenTrack RewardShowCount", times, "====Contribution====", contribution,
                        "========AdConditionTimes==========", conditionTimes);
    } catch (const std::exception& error) {
        engine::LogError("CheckReYunRewardTenTrack Error:", error.what());
    }
}
