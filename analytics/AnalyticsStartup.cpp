#include "analytics/AnalyticsStartup.h"

#include "analytics/DataTrackingManager.h"
#include "analytics/RewardAdCloseHandler.h"

namespace VeskGames::Tracking {

void AnalyticsStartup::BeforeFirstScene()
{
    // The manager first: the sinks that follow register with it.
    DataTrackingManager::OnStartupBeforeFirstScene();
}

void AnalyticsStartup::AfterFirstScene()
{
    RewardAdCloseHandler::OnStartupAfterFirstScene();
}

} // namespace VeskGames::Tracking
