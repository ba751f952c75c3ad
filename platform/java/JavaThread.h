#pragma once
// The thread on which Java code runs on the desktop: posted work runs there one item at a
// time, in the order posted. The thread starts with the first Post. Owned by the JavaRegistry;
// Post and WaitIdle are safe from any thread but the Java thread itself (for WaitIdle).

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::java {

class JavaThread {
public:
    JavaThread() = default;
    JavaThread(const JavaThread&) = delete;
    JavaThread& operator=(const JavaThread&) = delete;
    // Runs what is still queued, then ends the thread.
    ~JavaThread();

    // An exception escaping the work is logged as Java's uncaught-exception handler would;
    // the thread goes on with the next item.
    void Post(std::function<void()> work);
    // Blocks until everything posted so far (and whatever that posted) has run.
    void WaitIdle();
    // Whether the caller is running on this thread.
    bool IsCurrent() const;

private:
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    bool isBusy = false;
    bool isStopping = false;
    std::thread worker;  // last: it starts after every member it uses exists
};

} // namespace platform::java
