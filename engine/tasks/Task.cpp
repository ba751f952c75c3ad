/*
 * Passes control straight between a task and the one it awaits, without a trip through the
 * scheduler. Awaiter links the two when the wait begins, and FinalAwaiter follows the link back
 * when the awaited task ends.
 */
#include "engine/tasks/Task.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    if (Handle parent = finished.promise().awaiter) return parent;
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception()
{
    // The task runner is a boundary: a throwing task is logged and ends; the game goes on.
    try {
        throw;
    } catch (const std::exception& error) {
        LogError("a task ended with an exception: ", error.what());
    } catch (...) {
        LogError("a task ended with an unknown exception");
    }
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle waiting) noexcept
{
    parent = waiting;
    task.promise().awaiter = waiting;
    task.promise().scheduler = waiting.promise().scheduler;
    // The scheduler's Leaf follows this link down to the task that is really suspended.
    waiting.promise().awaited = task;
    return task;
}

void Task::Awaiter::await_resume() noexcept
{
    // Left in place, the link would lead Leaf to a finished task.
    if (parent) parent.promise().awaited = nullptr;
}

Task& Task::operator=(Task&& other) noexcept
{
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

Task::~Task()
{
    if (handle) handle.destroy();
}

} // namespace engine
