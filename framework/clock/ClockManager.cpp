/*
 * Creates timers, keeps them in one list and advances that list by the fixed time step. The list
 * and the caller share ownership of a timer. A finished, cancelled or failed timer is only marked,
 * and leaves the list when a later step reaches it, so Count may still include it.
 */
#include "framework/clock/ClockManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

#include <exception>

std::shared_ptr<TriggerClock> ClockManager::CreateTriggerClock(float triggerTime, std::function<void()> action)
{
    auto clock = std::make_shared<TriggerClock>(triggerTime, std::move(action));
    _list.push_back(clock);
    return clock;
}

std::shared_ptr<RepeatClock> ClockManager::CreateRepeatClock(float triggerTime, std::function<void()> action,
                                                             int repeatTime, bool immediately)
{
    auto clock = std::make_shared<RepeatClock>(triggerTime, std::move(action), repeatTime);
    // Starts already due: with a triggerTime of 5 and a step of 0.02, the next step reaches 5.02
    // and fires.
    if (immediately) clock->RealTime = triggerTime;
    _list.push_back(clock);
    return clock;
}

std::shared_ptr<ContinueClock> ClockManager::CreateContinueClock(float triggerTime, std::function<void()> action)
{
    auto clock = std::make_shared<ContinueClock>(triggerTime, std::move(action));
    _list.push_back(clock);
    return clock;
}

void ClockManager::Dispose()
{
    _list.clear();
    ComponentSington<ClockManager>::Dispose();
}

void ClockManager::FixedUpdate() { Step(engine::Time::FixedDeltaTime()); }

void ClockManager::Step(float dt)
{
    // By index: actions may append timers (advanced in this same step) or clear the list.
    for (std::size_t i = 0; i < _list.size();) {
        // This shared pointer keeps the timer alive if its own action clears the list.
        std::shared_ptr<ClockBase> clock = _list[i];
        if (clock->ReadyToDelete) {
            _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(i));
            // No increment: the erase moved the next timer into slot i.
            continue;
        }
        try {
            clock->TriggerMode(dt);
        } catch (const std::exception& error) {
            engine::LogError("a timer's action failed: ", error.what());
            clock->ReadyToDelete = true;
        } catch (...) {
            engine::LogError("a timer's action failed");
            clock->ReadyToDelete = true;
        }
        ++i;
    }
}
