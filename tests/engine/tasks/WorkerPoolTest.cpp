/*
 * Fills a one-worker pool while a locked mutex holds that worker, then lets it go, to check the
 * queue bound, the survival of a throwing item and the draining of the queue on destruction.
 */
#include "engine/tasks/WorkerPool.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

TEST(WorkerPoolTest, AFullQueueRefusesWorkAndAThrowingItemSparesTheRest)
{
    testing_support::LogCapture log;
    std::atomic<int> done = 0;
    std::mutex gate;
    std::unique_lock held(gate);
    {
        engine::WorkerPool pool(1, 3);
        ASSERT_TRUE(pool.Post([&] { const std::lock_guard wait(gate); }));  // occupies the worker
        while (pool.Queued() != 0) std::this_thread::yield();
        // The queue is empty and the worker is blocked, so this and the next two posts fill its
        // three places.
        EXPECT_TRUE(pool.Post([] { throw std::runtime_error("broken item"); }));
        EXPECT_TRUE(pool.Post([&] { ++done; }));
        EXPECT_TRUE(pool.Post([&] { ++done; }));
        EXPECT_FALSE(pool.Post([&] { ++done; }));  // the bound
        EXPECT_EQ(pool.Queued(), 3u);
        // Has to come before WaitIdle, which would otherwise wait for a worker stuck on the gate.
        held.unlock();
        pool.WaitIdle();
        EXPECT_EQ(done, 2);
        EXPECT_TRUE(pool.Post([&] { ++done; }));
    }  // the destructor finishes what was queued
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"WorkerPool: a work item failed: broken item"}));
}

} // namespace
