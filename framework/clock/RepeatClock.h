#pragma once
// A repeating timer: calls its action every period, a given number of times (-1: without end),
// then calls its completion handlers and finishes. The excess time of a period is dropped.

#include "framework/clock/ClockBase.h"

#include <vector>

class RepeatClock : public ClockBase {
public:
    RepeatClock(float triggerTime, std::function<void()> function, int targetTime)
        : ClockBase(triggerTime, std::move(function)), _targetTime(targetTime) {}

    void TriggerMode(float time) override;
    void AddMethod2OnComplete(std::function<void()> action) { _onComplete.push_back(std::move(action)); }
    int RepeatCount() const { return _repeatTime; }

private:
    int _targetTime;
    int _repeatTime = 0;
    std::vector<std::function<void()>> _onComplete;
};
