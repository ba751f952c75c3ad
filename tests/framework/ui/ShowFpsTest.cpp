/*
 * Runs the frame counter at a steady 0.0625 s a frame: the rate stays 0 at 0.125 s, before the
 * first fifth of a second, and later reads 1 / 0.0625 = 16, with the text left empty.
 */
#include "framework/ui/ShowFps.h"

#include "engine/ui/Text.h"
#include "tests/support/FrameClockWorld.h"

#include <gtest/gtest.h>

TEST(ShowFpsTest, MeasuresEveryFifthOfASecondWithoutShowingIt)
{
    testing_support::FrameClockWorld stage;
    engine::SceneObject& object = stage.world.CreateObject("fps");
    auto& text = object.AddComponent<engine::Text>();
    auto& fps = object.AddComponent<ShowFps>();
    fps.text = &text;
    stage.Run(0.125, 0.0625);
    EXPECT_EQ(fps.f_Fps, 0);
    stage.Run(1.0, 0.0625);
    EXPECT_NEAR(fps.f_Fps, 16, 1e-3);
    EXPECT_EQ(text.text, "");
}
