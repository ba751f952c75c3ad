#pragma once
// A few worker threads for blocking work off the main thread (posting reports, file writes).
// The queue is bounded: Post refuses work when it is full rather than letting a storm grow
// memory without end. Post may be called from any thread; the destructor finishes what is
// queued and joins the workers.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    WorkerPool(int threads, std::size_t capacity);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    // Queues the work; false when the queue is full (the work is dropped, the caller decides
    // whether to say so). A throwing work item is logged and the worker goes on.
    [[nodiscard]] bool Post(std::function<void()> work);
    // Work queued and not yet started.
    [[nodiscard]] std::size_t Queued() const;
    [[nodiscard]] std::size_t Capacity() const { return capacity; }
    // Blocks until every queued and running item has finished (for tests and shutdown).
    void WaitIdle();

private:
    void Serve();

    const std::size_t capacity;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    int running = 0;
    bool isStopping = false;
    std::vector<std::thread> workers;
};

} // namespace engine
