#include "analytics/LoginBackoff.h"

#include <gtest/gtest.h>

namespace VeskGames::Tracking {
namespace {

TEST(LoginBackoffTest, FailuresWaitLongerUpToEightMinutesAndSuccessStartsOver)
{
    LoginBackoff backoff;
    EXPECT_TRUE(backoff.CanSend(0));
    backoff.Sent();
    EXPECT_FALSE(backoff.CanSend(1000));  // one in flight

    // Each failure at `at`: the next login may go at `at + wait`, not a moment before.
    struct Step {
        double at;
        double wait;
    };
    const Step steps[] = {{0, 30}, {30, 60}, {90, 120}, {210, 240}, {450, 480}, {930, 480}, {1410, 480}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        backoff.Failed(step.at);
        EXPECT_FALSE(backoff.CanSend(step.at + step.wait - 0.01));
        EXPECT_TRUE(backoff.CanSend(step.at + step.wait));
        backoff.Sent();
    }
    backoff.Succeeded();
    EXPECT_TRUE(backoff.CanSend(0));
    backoff.Sent();
    backoff.Failed(2000);
    EXPECT_TRUE(backoff.CanSend(2030));
}

} // namespace
} // namespace VeskGames::Tracking
