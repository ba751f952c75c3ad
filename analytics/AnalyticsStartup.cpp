#include "analytics/AnalyticsStartup.h"

#include "analytics/AdjustDataTracker.h"
#include "analytics/DataTrackingManager.h"
#include "analytics/ErrorReport.h"
#include "analytics/RewardAdCloseHandler.h"
#include "analytics/ThinkingDataTracker.h"
#include "analytics/TrackingIODataTracker.h"
#include "analytics/VeskDataTracker.h"
#include "framework/startup/InstallAttribution.h"

#include <utility>

namespace VeskGames::Tracking {

void AnalyticsStartup::BeforeFirstScene()
{
    // The manager first: the sinks that follow register with it.
    DataTrackingManager::OnStartupBeforeFirstScene();
    VeskDataTracker::OnStartupBeforeFirstScene();
    ::AdjustDataTracker::OnStartupBeforeFirstScene();
    ::TrackingIODataTracker::OnStartupBeforeFirstScene();
    // The start-up's organic judgement asks Adjust through the framework's seam.
    InstallAttribution::SetAdjustQuery([](InstallAttribution::Answer answer) {
        if (::AdjustDataTracker* adjust = ::AdjustDataTracker::Instance()) adjust->GetInstallStatus(std::move(answer));
    });
}

void AnalyticsStartup::AfterFirstScene()
{
    ThinkingDataTracker::OnStartupAfterFirstScene();
    ::RewardAdCloseHandler::OnStartupAfterFirstScene();
    // The error reporter last, so that it hears the errors of everything started before it.
    VeskGames::Net::ErrorReport::OnStartupAfterFirstScene();
}

void AnalyticsStartup::Shutdown()
{
    // Reports still being posted finish before the program's clients go.
    VeskGames::Net::ErrorReport::Shutdown();
}

} // namespace VeskGames::Tracking
