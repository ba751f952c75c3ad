#include "framework/startup/GameConfigManager.h"

#include "framework/config/AppConfig.h"
#include "framework/config/ConfigManager.h"
#include "framework/events/TrackEventHook.h"
#include "framework/events/VeskBroadcastEvent.h"
#include "framework/platform/GamePlugin.h"
#include "framework/scenes/ScenesLoader.h"
#include "framework/startup/AdInitialization.h"
#include "framework/utils/GameUtils.h"

#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

using NewLogic::Config::GameConfig;
using VeskGames::Config::ConfigManager;
using VeskGames::Config::GameConfigHelper;

bool GameConfigManager::isUnOrganic() const { return engine::Prefs::GetInt("isUnOrganic", 0) == 1; }

void GameConfigManager::setIsUnOrganic(bool value) { engine::Prefs::SetInt("isUnOrganic", value ? 1 : 0); }

void GameConfigManager::AwakeValidly()
{
    // Numbers and dates are written the English way from here on, whatever the user's locale.
    engine::Culture::UseClassicForProcess();
    Init();
}

void GameConfigManager::Init()
{
    if (isInit) return;
    isInit = true;
    const auto* appConfig = VeskGames::BuildTools::Config::AppConfig::Instance();
    const auto* localized = appConfig ? appConfig->GetLocalizedConfig() : nullptr;
    if (!localized) engine::LogError("no localised entry in the application configuration: only the built-in game configuration can load");
    // Native tips show once the remote configuration is in force and allows them.
    VeskGames::Utils::GamePlugin::SetNativeTipsSwitch([] {
        const auto* config = GameConfigHelper::Instance();
        return config && config->shouldOpenNativeTips();
    });
    engine::ComponentHandle<GameConfigManager> self = this;
    ConfigManager<GameConfig>::Instance().Init(
        *this, localized ? localized->configURL : std::string(),
        [self](GameConfig& config) {
            if (GameConfigManager* manager = self.Get()) manager->OnConfigLoaded(config);
        },
        [self] {
            if (GameConfigManager* manager = self.Get()) manager->OnConfigLoadedFaild();
        },
        nullptr,
        [self](GameConfig& config) {
            if (GameConfigManager* manager = self.Get()) manager->OnThirdCofigLoad(config);
        });
}

void GameConfigManager::OnConfigLoaded(GameConfig& config)
{
    // The loaded event comes once per process, so the ad layer is started once.
    if (!AdInitialization::InitAd(config.adConfigs, config)) engine::LogWarning("no ad layer is installed: the game runs without ads");
    gameConfigManagerLoadDone = true;
    LoadHandler(config);
}

void GameConfigManager::OnConfigLoadedFaild() { gameConfigManagerLoadDone = true; }

void GameConfigManager::OnThirdCofigLoad(GameConfig& config) { LoadHandler(config); }

void GameConfigManager::LoadHandler(GameConfig& /*config*/)
{
    StartGame();
}

void GameConfigManager::StartGame()
{
    // When the remote copy comes after a start on the built-in one, the map is already open (or
    // a level is being played): it is opened only while the first scene still shows.
    if (GetWorld().ActiveScene().Name() == FirstSceneName) {
        if (ScenesLoader* loader = ScenesLoader::Instance()) loader->OpenScene("map");
    }
    VeskBroadcastEvent::VKLoginEvent.BroadCastEvent();
}

void GameConfigManager::SendNewUserLogin()
{
    if (engine::Prefs::GetInt(NewUserLoginCountKey, 0) != 0) return;
    VeskGames::Tracking::TrackEventHook::Send("NewUserLogin");
    engine::Prefs::SetInt(NewUserLoginCountKey, 1);
}

void GameConfigManager::ConfigLoadingHandler(bool /*_openRed*/) { StartGame(); }

int GameConfigManager::GetTimeInterval()
{
    const engine::DateTime now = engine::DateTime::Now();
    if (!engine::Prefs::HasKey(timeKey)) engine::Prefs::SetString(timeKey, now.ToString());
    const std::optional<engine::DateTime> first = engine::DateTime::ParseDefault(engine::Prefs::GetString(timeKey));
    if (!first) {
        engine::LogWarning("the stored first-start time cannot be read; counting from now");
        engine::Prefs::SetString(timeKey, now.ToString());
        return 0;
    }
    return VeskGames::Utils::GameUtils::GetTimeIntervalDays(*first, now);
}
