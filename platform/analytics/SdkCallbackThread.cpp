/*
 * Runs posted work one item at a time on a worker thread, taken from a map sorted by due time.
 * Post, the destructor and the worker share the queue and flags under one mutex; wake tells the
 * worker of new work or a stop, and idle tells waiters that nothing is left.
 */
#include "platform/analytics/SdkCallbackThread.h"

#include "engine/core/Log.h"

#include <exception>

namespace platform::analytics {

namespace {

thread_local const std::string* currentName = nullptr;

} // namespace

SdkCallbackThread::SdkCallbackThread(std::string threadName) : name(std::move(threadName)) {}

SdkCallbackThread::~SdkCallbackThread()
{
    {
        std::lock_guard lock(mutex);
        isStopping = true;
        queue.clear();
    }
    wake.notify_all();
    // Without any Post there is no worker to join. The destructor must not run on the worker,
    // which cannot join itself.
    if (worker.joinable()) worker.join();
}

void SdkCallbackThread::Post(std::function<void()> work, std::chrono::milliseconds delay)
{
    {
        std::lock_guard lock(mutex);
        if (isStopping) return;
        // The counter keeps keys unique and breaks ties: work posted with 500 ms runs after work
        // posted next with 0 ms, but equal due times keep posting order.
        queue.emplace(std::make_pair(Clock::now() + delay, posted++), std::move(work));
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
    }
    wake.notify_one();
}

void SdkCallbackThread::WaitIdle()
{
    std::unique_lock lock(mutex);
    // isBusy is needed because running work has already left the queue.
    idle.wait(lock, [this] { return queue.empty() && !isBusy; });
}

const std::string& SdkCallbackThread::CurrentName()
{
    static const std::string none;
    return currentName != nullptr ? *currentName : none;
}

void SdkCallbackThread::Run()
{
    currentName = &name;
    std::unique_lock lock(mutex);
    for (;;) {
        if (isStopping) break;
        if (queue.empty()) {
            wake.wait(lock);
            continue;
        }
        const auto due = queue.begin()->first.first;
        if (Clock::now() < due) {
            // Waking early is harmless: the loop checks again for a stop or for newly posted work
            // that is due sooner.
            wake.wait_until(lock, due);
            continue;
        }
        std::function<void()> work = std::move(queue.begin()->second);
        queue.erase(queue.begin());
        isBusy = true;
        // Unlocked while the work runs, so that it can call Post itself.
        lock.unlock();
        try {
            if (work) work();
        } catch (const std::exception& error) {
            engine::LogError(name, ": a callback threw: ", error.what());
        } catch (...) {
            engine::LogError(name, ": a callback threw an exception of an unknown type");
        }
        work = nullptr;  // what it holds goes before anyone waiting is told the thread is idle
        lock.lock();
        isBusy = false;
        if (queue.empty()) idle.notify_all();
    }
    isBusy = false;
    idle.notify_all();
    currentName = nullptr;
}

} // namespace platform::analytics
