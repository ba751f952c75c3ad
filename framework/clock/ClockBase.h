#pragma once
// A timer advanced on each physics step by the ClockManager: it accumulates time and calls its
// action in the way its kind defines. Held by the manager and by whoever created it through a
// shared pointer, so a reference stays usable after the manager has let go of it.

#include <functional>

class ClockBase {
public:
    ClockBase(float triggerTime, std::function<void()> function) : TriggerTime(triggerTime), Function(std::move(function)) {}
    ClockBase(const ClockBase&) = delete;
    ClockBase& operator=(const ClockBase&) = delete;
    virtual ~ClockBase() = default;

    // Advances the timer by `time` seconds.
    virtual void TriggerMode(float time) = 0;
    // Makes the timer reach its time at once.
    virtual void CompleteClock();

    void ResetClock(float triggerTime);
    // Cancels: no further action is called; the manager removes it at its next step.
    void DeleteClock() { ReadyToDelete = true; }
    float GetRealTime() const { return RealTime; }
    void SetRealTime(float realTime) { RealTime = realTime; }
    void ResetRealTime() { RealTime = 0; }

    float TriggerTime;
    float RealTime = 0;
    std::function<void()> Function;
    bool ReadyToDelete = false;

protected:
    void Call(const std::function<void()>& action) const
    {
        if (action) action();
    }
};
