/*
 * Restarts a timer, or forces it due through its own TriggerMode.
 */
#include "framework/clock/ClockBase.h"

void ClockBase::CompleteClock()
{
    RealTime = 0;
    TriggerMode(2147483648.0f);
}

void ClockBase::ResetClock(float triggerTime)
{
    RealTime = 0;
    TriggerTime = triggerTime;
}
