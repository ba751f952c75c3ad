/*
 * Checks that a Target sums the counts it is given and is complete once the sum is at least the
 * total.
 */
#include "game/core/Target.h"

#include <gtest/gtest.h>

// Passing the total still counts as complete, as in 6 of 5, so several pets freed at once cannot
// skip the goal.
TEST(TargetTest, IsCompleteOnceTheCountReachesTheTotal)
{
    struct Case {
        int count;
        int total;
        bool complete;
    };
    const Case cases[] = {
        {0, 0, true},  // a level without pets is won at the first win test
        {0, 5, false},
        {4, 5, false},
        {5, 5, true},
        {6, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " of " << c.total);
        Target target;
        target.total_target_count = c.total;
        target.AddTargetCount(c.count);
        EXPECT_EQ(target.CheckTargetComplete(), c.complete);
    }
}

// With a total of 2, adding 2 and then 3 leaves 5.
TEST(TargetTest, StartsAtZeroAndAddsWithoutAnUpperLimit)
{
    Target target;
    EXPECT_EQ(target.target_count, 0);
    EXPECT_EQ(target.total_target_count, 0);
    target.total_target_count = 2;
    target.AddTargetCount(2);
    target.AddTargetCount(3);
    EXPECT_EQ(target.target_count, 5);
}
