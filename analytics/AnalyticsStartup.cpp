#include "analytics/AnalyticsStartup.h"

#include "analytics/DataTrackingManager.h"

namespace VeskGames::Tracking {

void AnalyticsStartup::BeforeFirstScene()
{
    // The manager first: the sinks that follow register with it.
    DataTrackingManager::OnStartupBeforeFirstScene();
}

void AnalyticsStartup::AfterFirstScene() {}

} // namespace VeskGames::Tracking
