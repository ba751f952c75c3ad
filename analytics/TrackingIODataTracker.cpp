/*
 * Starts the ReYun SDK with the configured key and channel, and logs account actions with the
 * account masked. Start-up registers the sink; init then starts the SDK unless a manual start is
 * configured, in which case a direct call of doManualInit does it. Both routes end in
 * doManualInit, where the SDK call is made.
 */
#include "analytics/TrackingIODataTracker.h"

#include "analytics/DataTrackingManager.h"

#include "framework/config/AppConfig.h"
#include "framework/utils/GameUtils.h"

#include "platform/PersonalData.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <memory>

using VeskGames::Utils::GameUtils;

// Keeps a reference to the configuration, not a copy, so the key is read at the time of each call.
TrackingIODataTracker::TrackingIODataTracker(const VeskGames::BuildTools::Config::AppConfig& config)
    : appConfig(config), reYun(config)
{
}

void TrackingIODataTracker::OnStartupBeforeFirstScene()
{
    const auto* config = VeskGames::BuildTools::Config::AppConfig::Instance();
    if (config == nullptr) {
        engine::LogError("TrackingIO: no application configuration, the sink is not registered");
        return;
    }
    VeskGames::Tracking::DataTrackingManager::Instance().RegisterTracker(std::make_unique<TrackingIODataTracker>(*config));
}

bool TrackingIODataTracker::HasKey() const { return !appConfig.trackingIOKey.empty(); }

void TrackingIODataTracker::init(const std::string& /*parameters*/)
{
    // With a manual start configured init leaves the preference below untouched as well.
    if (!HasKey() || appConfig.trackingIOManualInit) return;
    engine::LogInfo("Init TrackingIO...");
    doManualInit(false);
    engine::Prefs::SetInt(GameUtils::CommonUtils_TRACKIOSEND, 1);
}

// The flag selects only the wording of the log line; the SDK is started in the same way. The key
// is checked again because this can be called without going through init.
void TrackingIODataTracker::doManualInit(bool manual)
{
    if (!HasKey()) return;
    // The key is a secret of the build: the log shows it masked.
    const std::string shownKey = platform::MaskPersonal(appConfig.trackingIOKey);
    if (manual) engine::LogInfo("TrackingIO manual init! key:", shownKey);
    else engine::LogInfo("TrackingIO Key:", shownKey);
    reYun.init(appConfig.trackingIOKey, appConfig.channelID);
}

void TrackingIODataTracker::login()
{
    if (!HasKey()) return;
    engine::LogInfo("tracking login:", platform::MaskPersonal(GameUtils::GetAccount()));
}

void TrackingIODataTracker::register_()
{
    if (!HasKey()) return;
    engine::LogInfo("tracking Register:", platform::MaskPersonal(GameUtils::GetAccount()));
}
