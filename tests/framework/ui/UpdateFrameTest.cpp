/*
 * Creates the component with and without its own rate and checks what it asks of the application,
 * whose target rate is process-wide and so is zeroed before each case and at the end.
 */
#include "framework/ui/UpdateFrame.h"

#include "engine/core/Application.h"
#include "tests/support/FrameClockWorld.h"

#include <gtest/gtest.h>

TEST(UpdateFrameTest, AsksForItsFrameRateWhenCreated)
{
    struct Case { int set; int expected; };
    const Case cases[] = {{0, 300}, {60, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        engine::Application::SetTargetFrameRate(0);
        testing_support::FrameClockWorld stage;
        // The rate is set inside Build, so the component already has it when it makes its request.
        // A 0 in the table leaves the default of 300.
        stage.world.Build([&] {
            auto& update = stage.world.CreateObject("frames").AddComponent<UpdateFrame>();
            if (c.set != 0) update.targetFrameRate = c.set;
        });
        EXPECT_EQ(engine::Application::TargetFrameRate(), c.expected);
    }
    engine::Application::SetTargetFrameRate(0);
}
