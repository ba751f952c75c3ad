/*
 * Counts five rescues on one CubTarget, adding through Target and asking through ITargetCheck, to
 * show that the goal stays open until the fifth and that the guard then skips a sixth.
 */
#include "game/core/CubTarget.h"

#include <gtest/gtest.h>

TEST(CubTargetTest, FivePetsAreCompleteAfterTheFifthRescueThroughTheInterface)
{
    CubTarget cubs;
    cubs.total_target_count = 5;
    const ITargetCheck& check = cubs;
    Target& counter = cubs;
    for (int rescued = 1; rescued <= 5; ++rescued) {
        SCOPED_TRACE(rescued);
        EXPECT_FALSE(check.CheckTargetComplete());
        // The rescue flight adds only while the goal is incomplete.
        if (!check.CheckTargetComplete()) counter.AddTargetCount(1);
    }
    EXPECT_TRUE(check.CheckTargetComplete());
    if (!check.CheckTargetComplete()) counter.AddTargetCount(1);
    EXPECT_EQ(cubs.target_count, 5);
}
