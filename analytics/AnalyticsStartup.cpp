#include "analytics/AnalyticsStartup.h"

#include "analytics/DataTrackingManager.h"
#include "analytics/ErrorReport.h"
#include "analytics/VeskDataTracker.h"

namespace VeskGames::Tracking {

void AnalyticsStartup::BeforeFirstScene()
{
    // The manager first: the sinks that follow register with it.
    DataTrackingManager::OnStartupBeforeFirstScene();
    VeskDataTracker::OnStartupBeforeFirstScene();
}

void AnalyticsStartup::AfterFirstScene()
{
    // The error reporter last, so that it hears the errors of everything started before it.
    VeskGames::Net::ErrorReport::OnStartupAfterFirstScene();
}

void AnalyticsStartup::Shutdown()
{
    // Reports still being posted finish before the program's clients go.
    VeskGames::Net::ErrorReport::Shutdown();
}

} // namespace VeskGames::Tracking
