/*
 * Runs posted work on a fixed set of threads that share one bounded queue. Post adds at the back
 * and wakes a worker; each worker loops in Serve, taking from the front and running the item
 * unlocked. One mutex guards the queue, the running count and the stop flag.
 */
#include "engine/tasks/WorkerPool.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

WorkerPool::WorkerPool(int threads, std::size_t capacityLimit) : capacity(std::max<std::size_t>(capacityLimit, 1))
{
    const int count = std::max(threads, 1);
    workers.reserve(static_cast<std::size_t>(count));
    // workers is the last member declared, so the mutex, conditions and queue exist before a
    // thread enters Serve.
    for (int i = 0; i < count; ++i) workers.emplace_back([this] { Serve(); });
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(mutex);
        isStopping = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers) worker.join();
}

bool WorkerPool::Post(std::function<void()> work)
{
    {
        const std::lock_guard lock(mutex);
        if (isStopping || queue.size() >= capacity) return false;
        queue.push_back(std::move(work));
    }
    wake.notify_one();
    return true;
}

std::size_t WorkerPool::Queued() const
{
    const std::lock_guard lock(mutex);
    return queue.size();
}

void WorkerPool::WaitIdle()
{
    std::unique_lock lock(mutex);
    // A work item must not call this: its own count keeps running above 0.
    idle.wait(lock, [this] { return queue.empty() && running == 0; });
}

void WorkerPool::Serve()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return isStopping || !queue.empty(); });
        if (queue.empty()) return;  // stopping, and everything queued has been taken
        std::function<void()> work = std::move(queue.front());
        queue.pop_front();
        // Counted under the same lock as the pop, so WaitIdle can't see an empty queue while a
        // taken item is uncounted.
        ++running;
        // Unlocked while working, so items run in parallel and may themselves Post.
        lock.unlock();
        try {
            work();
        } catch (const std::exception& error) {
            LogError("WorkerPool: a work item failed: ", error.what());
        } catch (...) {
            LogError("WorkerPool: a work item failed");
        }
        lock.lock();
        --running;
        if (queue.empty() && running == 0) idle.notify_all();
    }
}

} // namespace engine
