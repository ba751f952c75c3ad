/*
 * Steps a pulsing button frame by frame and compares its scale and direction with values worked
 * out by hand. The component's own fields and the object's scale are both checked, since the first
 * has to be copied to x and y of the second.
 */
#include "framework/ui/BreathButton.h"

#include "tests/support/FrameClockWorld.h"

#include <gtest/gtest.h>

#include <string>

TEST(BreathButtonTest, GrowsToTheMaximumShrinksToOneAndTurns)
{
    // Quarter-second frames at 0.5 per second: steps of 0.125.
    struct Case { int frames; float scale; float direction; };
    const Case cases[] = {
        {1, 1.125f, 1},
        {2, 1.2f, -1},     // 1.25 is past the maximum: held there and turned
        {3, 1.075f, -1},
        {4, 1, 1},         // 0.95 is below one: held there and turned
        {5, 1.125f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames");
        testing_support::FrameClockWorld stage;
        engine::SceneObject& object = stage.world.CreateObject("button");
        auto& breath = object.AddComponent<BreathButton>();
        // No multiple of 0.125 above one lands on 1.2, so the second frame has to overshoot and be
        // held.
        breath.maxScale = 1.2f;
        stage.Frames(c.frames, 0.25);
        EXPECT_NEAR(breath.currentScale, c.scale, 1e-4);
        EXPECT_EQ(breath.direction, c.direction);
        EXPECT_NEAR(object.LocalScale().x, c.scale, 1e-4);
        EXPECT_NEAR(object.LocalScale().y, c.scale, 1e-4);
    }
}

TEST(BreathButtonTest, DefaultsPulseBetweenOneAndATenthMore)
{
    testing_support::FrameClockWorld stage;
    engine::SceneObject& object = stage.world.CreateObject("button");
    object.AddComponent<BreathButton>();
    // Both start outside the range of 1 to 1.1, so the first sample replaces them. At 0.5 per
    // second a full pulse takes 0.4 seconds, and the watch covers two.
    float smallest = 2;
    float largest = 0;
    stage.Watch(1.0, [&] {
        smallest = std::min(smallest, object.LocalScale().x);
        largest = std::max(largest, object.LocalScale().x);
    });
    EXPECT_NEAR(smallest, 1, 0.011);
    EXPECT_NEAR(largest, 1.1f, 1e-4);
}
