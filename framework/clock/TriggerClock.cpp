/*
 * Adds up steps and fires on the first to reach TriggerTime, then marks itself for removal.
 */
#include "framework/clock/TriggerClock.h"

void TriggerClock::TriggerMode(float time)
{
    RealTime += time;
    if (RealTime >= TriggerTime) {
        Call(Function);
        ReadyToDelete = true;
    }
}
