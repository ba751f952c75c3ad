#include "framework/thread/MainThreadDispatcher.h"

#include "engine/tasks/Waits.h"

namespace VeskGames::Thread {

namespace {
// Work posted while a drain runs is taken in further rounds of the same drain; the bound keeps
// an action that always posts another from holding the frame forever.
constexpr int MaxDrainRounds = 64;
} // namespace

engine::Task MainThreadDispatcher::RunThenWaitAFrame(std::function<void()> action)
{
    if (action) action();
    co_await engine::WaitNextFrame();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action)
{
    std::lock_guard<std::mutex> guard(_queueLock);
    _executionQueue.push_back({std::move(action), nullptr});
}

void MainThreadDispatcher::Enqueue(engine::Task task)
{
    std::lock_guard<std::mutex> guard(_queueLock);
    _executionQueue.push_back({nullptr, std::make_shared<engine::Task>(std::move(task))});
}

std::size_t MainThreadDispatcher::Pending()
{
    std::lock_guard<std::mutex> guard(_queueLock);
    return _executionQueue.size();
}

void MainThreadDispatcher::Update() { Drain(); }

void MainThreadDispatcher::Drain()
{
    for (int round = 0; round < MaxDrainRounds; ++round) {
        std::deque<WorkItem> batch;
        {
            std::lock_guard<std::mutex> guard(_queueLock);
            if (_executionQueue.empty()) return;
            batch.swap(_executionQueue);
        }
        // Unlocked from here: the work may post more, and producers are never held up by it.
        // A throwing action ends inside its task, where the task runner logs it.
        for (WorkItem& item : batch) {
            if (item.task) StartTask(std::move(*item.task));
            else StartTask(RunThenWaitAFrame(std::move(item.action)));
        }
    }
}

} // namespace VeskGames::Thread
