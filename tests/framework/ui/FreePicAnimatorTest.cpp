/*
 * Watches a picture that periodically swings to one side, tilts and grows, then returns to rest.
 * Each cycle is sampled frame by frame for its extremes, which are compared with the side expected
 * for that cycle.
 */
#include "framework/ui/FreePicAnimator.h"

#include "tests/support/FrameClockWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The starting values lie far outside any real sample, so the first frame watched replaces them.
struct Extremes {
    float leftmost = 1e9f;
    float rightmost = -1e9f;
    float lowestTilt = 1e9f;
    float highestTilt = -1e9f;
    float largestScale = 0;
};

// Advances the world by one cycle. The calls must follow each other without extra frames between
// them, or the samples would mix two cycles.
Extremes WatchCycle(testing_support::FrameClockWorld& stage, engine::SceneObject& object)
{
    Extremes seen;
    stage.Watch(FreePicAnimator::CycleSeconds, [&] {
        seen.leftmost = std::min(seen.leftmost, object.LocalPosition().x);
        seen.rightmost = std::max(seen.rightmost, object.LocalPosition().x);
        seen.lowestTilt = std::min(seen.lowestTilt, object.LocalRotation());
        seen.highestTilt = std::max(seen.highestTilt, object.LocalRotation());
        seen.largestScale = std::max(seen.largestScale, object.LocalScale().x);
    });
    return seen;
}

} // namespace

TEST(FreePicAnimatorTest, WobblesEveryThreeQuartersOfASecondToAlternateSides)
{
    testing_support::FrameClockWorld stage;
    engine::SceneObject& object = stage.world.CreateObject("picture");
    auto& animator = object.AddComponent<FreePicAnimator>();
    // Stops just short of the first wobble at 0.75 seconds, so the windows that follow line up
    // with the cycles.
    stage.Run(0.74);
    EXPECT_EQ(object.LocalPosition().x, 0);   // nothing before the first cycle
    EXPECT_EQ(object.LocalRotation(), 0);

    struct Case { float side; };
    const Case cycles[] = {{1}, {-1}, {1}};
    for (std::size_t i = 0; i < std::size(cycles); ++i) {
        SCOPED_TRACE("cycle " + std::to_string(i + 1));
        const Extremes seen = WatchCycle(stage, object);
        const float side = cycles[i].side;
        // On side 1 the peak is the rightmost position and the leftmost stays near 0; on side -1
        // the two swap roles.
        EXPECT_NEAR(side > 0 ? seen.rightmost : seen.leftmost, side, 0.02);
        EXPECT_NEAR(side > 0 ? seen.leftmost : seen.rightmost, 0, 0.02);
        EXPECT_NEAR(side > 0 ? seen.highestTilt : seen.lowestTilt, 20 * side, 0.3);
        EXPECT_NEAR(seen.largestScale, 1.1f, 0.003);
        // Each cycle ends where it began.
        EXPECT_NEAR(object.LocalPosition().x, 0, 0.02);
        EXPECT_NEAR(object.LocalRotation(), 0, 0.3);
        EXPECT_NEAR(object.LocalScale().x, 1, 0.003);
    }
    // The sign goes from 1 to -1, to 1 and to -1 over the three cycles, and the angle of 20 turns
    // with it.
    EXPECT_EQ(animator.dis, -1);   // turned three times
    EXPECT_EQ(animator.angle, -20);
}
