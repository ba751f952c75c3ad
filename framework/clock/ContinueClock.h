#pragma once
// A continuous timer: calls its action on every step until its time has passed (the last step
// included), then finishes and calls its completion handlers.

#include "framework/clock/ClockBase.h"

#include <vector>

class ContinueClock : public ClockBase {
public:
    using ClockBase::ClockBase;
    void TriggerMode(float time) override;
    void AddMethod2OnComplete(std::function<void()> action) { _onComplete.push_back(std::move(action)); }

private:
    std::vector<std::function<void()>> _onComplete;
};
