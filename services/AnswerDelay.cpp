/*
 * Parks the answering thread on a condition variable until its time runs out or the flag, set
 * under the same mutex, wakes it.
 */
#include "services/AnswerDelay.h"

#include <chrono>

namespace services {

bool AnswerDelay::Wait(int delayMs)
{
    std::unique_lock lock(mutex);
    return !wake.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return isShuttingDown; });
}

void AnswerDelay::Shutdown()
{
    {
        const std::lock_guard lock(mutex);
        isShuttingDown = true;
    }
    wake.notify_all();
}

} // namespace services
