/*
 * Runs a table of speeds, starting counts and frame times through a fresh world per row, then
 * checks two numbers: the angle the object shows and the count the component carries on from.
 */
#include "framework/ui/ImageSelfRotate.h"

#include "tests/support/FrameClockWorld.h"

#include <gtest/gtest.h>

#include <string>

TEST(ImageSelfRotateTest, TurnsClockwiseAndWrapsWithinOneTurn)
{
    struct Case { float speed; float start; int frames; double frameSeconds; float rotation; float count; };
    // Clockwise is negative: 60 degrees a second over 4 frames of 0.25 s gives -60. From -350 one
    // frame takes off 15 to reach -365, and adding a full turn leaves the count at -5.
    const Case cases[] = {
        {60, 0, 4, 0.25, -60, -60},        // a second at the default speed
        {90, 0, 2, 0.25, -45, -45},
        {60, -345, 1, 0.25, -360, -360},   // at -360 exactly nothing is added yet
        {60, -350, 1, 0.25, -365, -5},     // the object shows -365, the count wraps to -5
        {0, 30, 3, 0.25, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " from " + std::to_string(c.start));
        testing_support::FrameClockWorld stage;
        engine::SceneObject& object = stage.world.CreateObject("spinner");
        auto& rotate = object.AddComponent<ImageSelfRotate>();
        rotate.rotateSpeed = c.speed;
        rotate.rotateCount = c.start;
        stage.Frames(c.frames, c.frameSeconds);
        EXPECT_NEAR(object.LocalRotation(), c.rotation, 1e-3);
        EXPECT_NEAR(rotate.rotateCount, c.count, 1e-3);
    }
}
