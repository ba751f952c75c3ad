/*
 * Hands the engine's physics-step and focus callbacks to the current sink, looked up afresh on
 * each call, so no pointer outlives it.
 */
#include "analytics/VeskDataTrackerDriver.h"

#include "analytics/VeskDataTracker.h"

namespace VeskGames::Tracking {

void VeskDataTrackerDriver::FixedUpdate()
{
    if (VeskDataTracker* tracker = VeskDataTracker::Current()) tracker->FixedUpdate();
}

void VeskDataTrackerDriver::OnApplicationFocus(bool hasFocus)
{
    if (VeskDataTracker* tracker = VeskDataTracker::Current()) tracker->OnApplicationFocus(hasFocus);
}

} // namespace VeskGames::Tracking
