#pragma once
// A one-shot timer: calls its action once its time has passed, then finishes.

#include "framework/clock/ClockBase.h"

class TriggerClock : public ClockBase {
public:
    using ClockBase::ClockBase;
    void TriggerMode(float time) override;
};
