#pragma once
// The thread on which a desktop SDK stand-in delivers its callbacks, as the phone's SDKs call
// back from threads of their own: posted work runs there in order of its due time (then of
// posting). Owned by the SDK object; Post and WaitIdle from any other thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace platform::analytics {

class SdkCallbackThread {
public:
    // The name is what SDK journals write as the calling thread ("adjust-callbacks").
    explicit SdkCallbackThread(std::string name);
    SdkCallbackThread(const SdkCallbackThread&) = delete;
    SdkCallbackThread& operator=(const SdkCallbackThread&) = delete;
    // Work not yet due is dropped (the SDK is gone); work running is finished first.
    ~SdkCallbackThread();

    // Runs the work on this thread once the delay has passed. An exception escaping it is
    // logged; the thread goes on.
    void Post(std::function<void()> work, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Blocks until everything posted so far has run, delayed work included (tests).
    void WaitIdle();

    // The name of the SDK callback thread the caller runs on; "" on any other thread.
    [[nodiscard]] static const std::string& CurrentName();

private:
    using Clock = std::chrono::steady_clock;
    void Run();

    std::string name;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    // Keyed by due time, then by posting order.
    std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> queue;
    std::uint64_t posted = 0;
    bool isBusy = false;
    bool isStopping = false;
    std::thread worker;  // last: it starts after every member it uses exists
};

} // namespace platform::analytics
