#pragma once
// A resumable task: a C++20 coroutine that waits for frames, seconds, the end of the frame, a
// condition or another task. A task is started on a component (Component::StartTask), runs its
// first step at once, and is resumed by the frame loop; it dies with its owner. A Task that
// is awaited (`co_await Other()`) starts at once and resumes its awaiter when it ends.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class TaskScheduler;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Condition };

// What a suspended task waits for; set by the awaitables, read by the scheduler.
struct TaskWait {
    WaitKind kind = WaitKind::None;
    double until = 0;             // seconds on the scaled or the real clock
    std::uint64_t frame = 0;      // the frame in which the task suspended
    bool duringEndOfFrame = false;
    std::function<bool()> condition;
};

class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskWait wait;
        TaskScheduler* scheduler = nullptr;
        Handle awaiter;   // the task waiting for this one to end
        Handle awaited;   // the task this one waits for
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // Awaiting a task runs it now; the awaiter continues when it ends.
    struct Awaiter {
        Handle task;
        Handle parent;
        bool await_ready() const noexcept { return !task || task.done(); }
        std::coroutine_handle<> await_suspend(Handle waiting) noexcept;
        void await_resume() noexcept;
    };

    Task() = default;
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool IsValid() const { return static_cast<bool>(handle); }
    bool IsDone() const { return !handle || handle.done(); }
    Handle Release() { return std::exchange(handle, nullptr); }

    Awaiter operator co_await() && noexcept { return {handle, nullptr}; }

private:
    explicit Task(Handle owned) : handle(owned) {}
    Handle handle;
};

} // namespace engine
