/*
 * Runs posted work on a single worker thread. Post queues an item and starts the worker if there
 * is none, Run takes items from the front, and WaitIdle and the destructor wait for it to finish.
 * One mutex guards the queue, both flags and the start of the worker. Run releases it while an
 * item executes, so that item may itself call Post.
 */
#include "platform/java/JavaThread.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <exception>
#include <utility>

namespace platform::java {

JavaThread::~JavaThread()
{
    {
        std::lock_guard lock(mutex);
        isStopping = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

void JavaThread::Post(std::function<void()> work)
{
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
    }
    wake.notify_one();
}

void JavaThread::WaitIdle()
{
    BUBBLES_ASSERT(!IsCurrent());
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return queue.empty() && !isBusy; });
}

bool JavaThread::IsCurrent() const
{
    std::lock_guard lock(mutex);
    return worker.get_id() == std::this_thread::get_id();
}

void JavaThread::Run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return isStopping || !queue.empty(); });
        if (queue.empty()) return;  // stopping, and nothing is left to run
        std::function<void()> work = std::move(queue.front());
        queue.pop_front();
        // Marks the item that has left the queue but not finished. With the queue test alone,
        // WaitIdle would return while the last item was still running.
        isBusy = true;
        lock.unlock();
        try {
            if (work) work();
        } catch (const std::exception& error) {  // JavaException included
            engine::LogError("uncaught exception on the Java thread: ", error.what());
        } catch (...) {
            engine::LogError("uncaught exception of an unknown type on the Java thread");
        }
        work = nullptr;  // what it holds goes before anyone waiting is told the thread is idle
        lock.lock();
        isBusy = false;
        if (queue.empty()) idle.notify_all();
    }
}

} // namespace platform::java
