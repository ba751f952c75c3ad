/*
 * Checks the order in which SdkCallbackThread runs posted work, that it survives a throwing
 * callback, and that it drops work not yet due when destroyed.
 */
#include "platform/analytics/SdkCallbackThread.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

using platform::analytics::SdkCallbackThread;
using std::chrono::milliseconds;

TEST(SdkCallbackThreadTest, RunsWorkByDueTimeThenPostingOrderOnItsOwnNamedThread)
{
    std::mutex mutex;
    std::vector<std::string> ran;
    auto note = [&](std::string text) {
        // The text is captured by value because the parameter is gone once note returns.
        return [&, text] {
            const std::lock_guard lock(mutex);
            ran.push_back(text + "@" + SdkCallbackThread::CurrentName());
        };
    };
    {
        SdkCallbackThread thread("sdk-test");
        // Posted first but due 30 ms later, so it runs last. WaitIdle() has to wait for it too, or
        // it would be dropped at the end of the block.
        thread.Post(note("late"), milliseconds(30));
        thread.Post(note("first"));
        thread.Post(note("second"));
        thread.WaitIdle();
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"first@sdk-test", "second@sdk-test", "late@sdk-test"}));
    EXPECT_EQ(SdkCallbackThread::CurrentName(), "");
}

TEST(SdkCallbackThreadTest, AThrowingCallbackIsLoggedAndTheNextStillRuns)
{
    testing_support::LogCapture log;
    bool ranAfter = false;
    SdkCallbackThread thread("sdk-test");
    // An exception that left the thread's function would end the whole program.
    thread.Post([] { throw std::runtime_error("bad answer"); });
    thread.Post([&] { ranAfter = true; });
    thread.WaitIdle();
    EXPECT_TRUE(ranAfter);
    EXPECT_TRUE(log.HasError({"sdk-test", "bad answer"}));
}

TEST(SdkCallbackThreadTest, WorkNotYetDueIsDroppedWhenTheThreadGoes)
{
    bool ran = false;
    {
        SdkCallbackThread thread("sdk-test");
        thread.Post([&] { ran = true; }, milliseconds(60 * 1000));
    }
    EXPECT_FALSE(ran);
}
