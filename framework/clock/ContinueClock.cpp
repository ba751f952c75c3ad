/*
 * Runs the action before testing for the end, so even a zero TriggerTime gets one call.
 */
#include "framework/clock/ContinueClock.h"

void ContinueClock::TriggerMode(float time)
{
    RealTime += time;
    Call(Function);
    if (RealTime >= TriggerTime) {
        ReadyToDelete = true;
        for (const auto& action : _onComplete) Call(action);
    }
}
