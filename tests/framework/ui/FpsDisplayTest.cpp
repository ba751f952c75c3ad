#include "framework/ui/FpsDisplay.h"

#include "engine/ui/Text.h"
#include "tests/support/FrameClockWorld.h"

#include <gtest/gtest.h>

#include <string>

TEST(FpsDisplayTest, ShowsWholeFramesPerSecondAfterEachInterval)
{
    // Frame lengths that add up exactly, so the intervals end on known frames.
    struct Case { double frameSeconds; const char* shown; };
    const Case cases[] = {{0.125, "FPS：8"}, {0.0625, "FPS：16"}, {0.25, "FPS：4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        testing_support::FrameClockWorld stage;
        engine::SceneObject& object = stage.world.CreateObject("fps");
        auto& text = object.AddComponent<engine::Text>();
        object.AddComponent<FpsDisplay>();
        stage.Run(0.5, c.frameSeconds);
        EXPECT_EQ(text.text, "");            // not before the first half second has passed
        stage.Run(1.5, c.frameSeconds);
        EXPECT_EQ(text.text, c.shown);
    }
}
