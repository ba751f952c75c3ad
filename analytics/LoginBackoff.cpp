/*
 * Records how a login ended: both calls end the in-flight state and set the time CanSend compares
 * with.
 */
#include "analytics/LoginBackoff.h"

#include <algorithm>

namespace VeskGames::Tracking {

void LoginBackoff::Succeeded()
{
    isInFlight = false;
    nextAllowed = 0;
    delay = FirstDelaySeconds;
}

// The wait is used before it is doubled, so repeated failures wait 30, 60, 120, 240 and 480
// seconds, then stay at 480.
void LoginBackoff::Failed(double nowSeconds)
{
    isInFlight = false;
    nextAllowed = nowSeconds + delay;
    delay = std::min(delay * 2, MaxDelaySeconds);
}

} // namespace VeskGames::Tracking
