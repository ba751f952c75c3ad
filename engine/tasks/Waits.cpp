/*
 * Builds the waits a task can co_await and hands them to the task when it suspends. The factories
 * only fill in a TaskWait with a kind and, where needed, a length or a condition. No clock is read
 * until await_suspend moves that wait into the task's promise and stamps it from the scheduler.
 */
#include "engine/tasks/Waits.h"

#include "engine/tasks/TaskScheduler.h"

#include "engine/core/Assert.h"

namespace engine {

void TaskWaitAwaiter::await_suspend(Task::Handle task)
{
    TaskScheduler* scheduler = task.promise().scheduler;
    BUBBLES_ASSERT(scheduler != nullptr);  // a task waits only once it was started on a component
    TaskWait& target = task.promise().wait;
    target = std::move(wait);
    // The stamps follow the move because it overwrites the whole wait, these fields included.
    target.frame = scheduler->Frame();
    target.duringEndOfFrame = scheduler->IsInEndOfFrame();
    // until arrives as a length and becomes a moment on its own clock: WaitSeconds(2) awaited at
    // scaled time 10 gives 12.
    if (target.kind == WaitKind::ScaledSeconds) target.until += scheduler->ScaledTime();
    if (target.kind == WaitKind::RealSeconds) target.until += scheduler->RealTime();
}

TaskWaitAwaiter WaitNextFrame() { return {TaskWait{.kind = WaitKind::NextFrame}}; }
TaskWaitAwaiter WaitSeconds(double seconds) { return {TaskWait{.kind = WaitKind::ScaledSeconds, .until = seconds}}; }
TaskWaitAwaiter WaitRealSeconds(double seconds) { return {TaskWait{.kind = WaitKind::RealSeconds, .until = seconds}}; }
TaskWaitAwaiter WaitEndOfFrame() { return {TaskWait{.kind = WaitKind::EndOfFrame}}; }

TaskWaitAwaiter WaitUntil(std::function<bool()> condition)
{
    return {TaskWait{.kind = WaitKind::Condition, .condition = std::move(condition)}};
}

TaskWaitAwaiter WaitWhile(std::function<bool()> condition)
{
    // The closure owns the condition, so it lives as long as the wait does.
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

} // namespace engine
