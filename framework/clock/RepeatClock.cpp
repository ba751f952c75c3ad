/*
 * Fires when a period fills: with period 1, steps of 0.4 fire at 1.2 and restart from 0.
 */
#include "framework/clock/RepeatClock.h"

void RepeatClock::TriggerMode(float time)
{
    RealTime += time;
    if (RealTime < TriggerTime) return;
    Call(Function);
    RealTime = 0;
    ++_repeatTime;
    if (_targetTime == -1 || _repeatTime < _targetTime) return;
    for (const auto& action : _onComplete) Call(action);
    ReadyToDelete = true;
}
