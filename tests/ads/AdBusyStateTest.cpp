/*
 * Checks when a busy ad load counts as timed out, using a clock that moves only when a test adds
 * to it. The state reads the time through the function it is given, so no test waits in real time.
 */
#include "ads/AdBusyState.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>

using VeskGames::ad::AdBusyState;

namespace {

// The function from Get points back at this object, so the clock must stay in place and outlive
// the state that uses it.
struct Clock {
    std::chrono::steady_clock::time_point now{};
    AdBusyState::SteadyNow Get()
    {
        return [this] { return now; };
    }
};

} // namespace

TEST(AdBusyStateTest, ABusyLoadTimesOutAfterItsTimeOut)
{
    struct Case {
        int loadTimeout;
        int elapsedSeconds;
        bool timedOut;
    };
    // The limit itself counts as timed out: 29 of 30 seconds is still busy, 30 is not.
    const Case cases[] = {
        {30, 29, false}, {30, 30, true}, {30, 31, true},
        // Nothing configured, or a value that makes no sense: the default bounds the load.
        {0, AdBusyState::DefaultTimeoutSeconds - 1, false}, {0, AdBusyState::DefaultTimeoutSeconds, true},
        {-5, AdBusyState::DefaultTimeoutSeconds, true}, {-5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loadTimeout << " after " << c.elapsedSeconds << " s");
        testing_support::LogCapture log;
        Clock clock;
        AdBusyState busy(c.loadTimeout, clock.Get());
        busy.SetBusy(true);
        clock.now += std::chrono::seconds(c.elapsedSeconds);
        EXPECT_EQ(busy.IsTimedOut(), c.timedOut);
        EXPECT_EQ(busy.ClearIfTimedOut(), c.timedOut);
        EXPECT_EQ(busy.IsBusy(), !c.timedOut);
        // Zero takes the default silently; a negative value also logs a warning.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "is negative"), c.loadTimeout < 0);
    }
}

TEST(AdBusyStateTest, BusyAgainKeepsTheFirstStartAndClearingForgetsIt)
{
    Clock clock;
    AdBusyState busy(30, clock.Get());
    EXPECT_FALSE(busy.IsTimedOut()) << "an idle source never times out";
    busy.SetBusy(true);
    clock.now += std::chrono::seconds(20);
    // This second call must not restart the count: 20 + 10 seconds reaches the limit of 30, while
    // a restart would leave just 10.
    busy.SetBusy(true);
    clock.now += std::chrono::seconds(10);
    EXPECT_TRUE(busy.IsTimedOut());
    busy.SetBusy(false);
    busy.SetBusy(true);
    clock.now += std::chrono::seconds(29);
    EXPECT_FALSE(busy.IsTimedOut());
}
