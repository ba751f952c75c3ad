#pragma once
// The one way from another thread into the game: work posted with Enqueue runs on the main
// thread, in the order it was posted, in the next frame's update. Actions never run while the
// queue's lock is held, so a producer never waits on game code; work posted during a drain
// (also by the work itself) runs in the same drain. A throwing action is logged; the rest run.
// Instance() must first be called on the main thread; Enqueue is safe from any thread.

#include "engine/tasks/Task.h"

#include "framework/singleton/SingletonComponent.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace VeskGames::Thread {

class MainThreadDispatcher : public VeskGames::Singleton::SingletonComponent<MainThreadDispatcher> {
public:
    // Runs the action as the first step of a task on the dispatcher (which then waits a frame).
    static void Enqueue(std::function<void()> action);
    // Starts the task on the dispatcher.
    static void Enqueue(engine::Task task);
    // Work waiting for the next drain (tests).
    static std::size_t Pending();

protected:
    void Update() override;

private:
    // A queued item: a plain action or a task, started the same way.
    struct WorkItem {
        std::function<void()> action;
        std::shared_ptr<engine::Task> task;
    };
    static engine::Task RunThenWaitAFrame(std::function<void()> action);
    void Drain();

    static inline std::deque<WorkItem> _executionQueue;
    static inline std::mutex _queueLock;
};

} // namespace VeskGames::Thread
