#pragma once
// Runs timers on the physics step (so they stop while the time scale is 0): one-shot,
// repeating and continuous. Created on first use under "MonoSington" and kept across scene
// changes. Timers may be created, deleted or the manager disposed from inside a timer's
// action; a throwing action is logged and ends only its own timer. Main thread only.

#include "framework/clock/ClockBase.h"
#include "framework/clock/ContinueClock.h"
#include "framework/clock/RepeatClock.h"
#include "framework/clock/TriggerClock.h"
#include "framework/singleton/ComponentSington.h"

#include <functional>
#include <memory>
#include <vector>

class ClockManager : public ComponentSington<ClockManager> {
public:
    std::shared_ptr<TriggerClock> CreateTriggerClock(float triggerTime, std::function<void()> action);
    // With `immediately` the first firing is at the next step.
    std::shared_ptr<RepeatClock> CreateRepeatClock(float triggerTime, std::function<void()> action, int repeatTime,
                                                   bool immediately);
    std::shared_ptr<ContinueClock> CreateContinueClock(float triggerTime, std::function<void()> action);

    void Dispose() override;
    std::size_t Count() const { return _list.size(); }

protected:
    void FixedUpdate() override;

private:
    // One physics step of dt seconds for every timer.
    void Step(float dt);

    std::vector<std::shared_ptr<ClockBase>> _list;
};
