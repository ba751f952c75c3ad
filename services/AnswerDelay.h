#pragma once
// Holds a service's answer back for a while, as its fault modes ask, and lets the server's
// shutdown end every such wait at once. Owned by one service; any thread may wait or shut down.

#include <condition_variable>
#include <mutex>

namespace services {

class AnswerDelay {
public:
    // Waits the delay; false when Shutdown() came first (at once when it already had).
    [[nodiscard]] bool Wait(int delayMs);
    void Shutdown();

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool isShuttingDown = false;
};

} // namespace services
