/*
 * Follows a breathing picture through its rise, its return and later cycles. The growth is an
 * amount added to the starting scale, not a factor.
 */
#include "framework/ui/ImageBreathAnim.h"

#include "tests/support/FrameClockWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ImageBreathAnimTest, BreathesFromItsOwnScaleToAFifthMoreAndBack)
{
    testing_support::FrameClockWorld stage;
    engine::SceneObject& object = stage.world.CreateObject("picture");
    // Unequal values above one tell adding from multiplying: 2 and 3 become 2.2 and 3.2, where a
    // factor of 1.2 would give 2.4 and 3.6.
    object.SetLocalScale({2, 3});
    object.AddComponent<ImageBreathAnim>().durationTime = 0.5f;
    float largestX = 0;
    float largestY = 0;
    stage.Watch(0.6, [&] {
        largestX = std::max(largestX, object.LocalScale().x);
        largestY = std::max(largestY, object.LocalScale().y);
    });
    EXPECT_NEAR(largestX, 2.2f, 1e-3);
    EXPECT_NEAR(largestY, 3.2f, 1e-3);
    float smallestX = 9;
    // This window runs from 0.6 to 1.1 seconds and so contains the low point at 1.0.
    stage.Watch(0.5, [&] { smallestX = std::min(smallestX, object.LocalScale().x); });
    EXPECT_NEAR(smallestX, 2, 1e-3);
    stage.Run(1.0);                                   // without end
    EXPECT_GT(object.LocalScale().x, 2.0f - 1e-3f);
    EXPECT_LT(object.LocalScale().x, 2.2f + 1e-3f);
    float laterLargest = 0;
    // One second is a full cycle, so a peak falls inside wherever the window starts.
    stage.Watch(1.0, [&] { laterLargest = std::max(laterLargest, object.LocalScale().x); });
    EXPECT_NEAR(laterLargest, 2.2f, 1e-2);
}

TEST(ImageBreathAnimTest, AZeroDurationDoesNotHangTheFrame)
{
    testing_support::FrameClockWorld stage;
    engine::SceneObject& object = stage.world.CreateObject("picture");
    // The duration is left at its default. Only the range is checked, as no particular phase is
    // expected.
    object.AddComponent<ImageBreathAnim>();
    stage.Frames(3);
    EXPECT_GE(object.LocalScale().x, 1.0f);
    EXPECT_LE(object.LocalScale().x, 1.2f + 1e-4f);
}
