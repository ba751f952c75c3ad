/*
 * Shows that a wait returns true when its time runs out and false once Shutdown has been called.
 */
#include "services/AnswerDelay.h"

#include <gtest/gtest.h>

#include <thread>

namespace services {
namespace {

TEST(AnswerDelayTest, ShutdownEndsAWaitInProgressAndEveryLaterOne)
{
    AnswerDelay delay;
    EXPECT_TRUE(delay.Wait(0));
    bool isWaitCompleted = true;
    std::thread waiter([&] { isWaitCompleted = delay.Wait(60 * 1000); });
    // May run before or after the thread starts waiting; the result must be false either way.
    delay.Shutdown();
    waiter.join();
    EXPECT_FALSE(isWaitCompleted);
    EXPECT_FALSE(delay.Wait(60 * 1000));
}

} // namespace
} // namespace services
