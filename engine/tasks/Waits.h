#pragma once
// The things a task can wait for: `co_await WaitNextFrame()`, `WaitSeconds(s)` (scaled game
// time: stops while the time scale is 0), `WaitRealSeconds(s)`, `WaitEndOfFrame()` (after the
// frame is drawn), `WaitUntil(condition)` and `WaitWhile(condition)` (checked once a frame).
// Every wait but the end-of-frame one resumes in a later frame than the one it began in.
// Build a wait whose condition captures something owned into a named variable before awaiting
// it (`auto until = WaitUntil([p] {...}); co_await until;`): GCC 12 destroys a closure that is
// a temporary of the co_await expression itself twice.

#include "engine/tasks/Task.h"

#include <functional>

namespace engine {

struct TaskWaitAwaiter {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle task);
    void await_resume() const noexcept {}
};

TaskWaitAwaiter WaitNextFrame();
TaskWaitAwaiter WaitSeconds(double seconds);
TaskWaitAwaiter WaitRealSeconds(double seconds);
TaskWaitAwaiter WaitEndOfFrame();
TaskWaitAwaiter WaitUntil(std::function<bool()> condition);
TaskWaitAwaiter WaitWhile(std::function<bool()> condition);

} // namespace engine
