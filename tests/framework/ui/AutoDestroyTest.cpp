/*
 * Lets a component remove its object after a set time, and checks just before and just after that
 * moment.
 */
#include "framework/ui/AutoDestroy.h"

#include "tests/support/FrameClockWorld.h"

#include <gtest/gtest.h>

TEST(AutoDestroyTest, RemovesItsObjectAfterTheSeconds)
{
    struct Case { float sec; double before; double after; };
    // The two runs straddle the limit: 0.96 and then 1.02 seconds for a limit of 1, 0.46 and then
    // 0.52 for 0.5.
    const Case cases[] = {{1, 0.96, 0.06}, {0.5, 0.46, 0.06}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sec);
        testing_support::FrameClockWorld stage;
        engine::SceneObject* object = nullptr;
        stage.world.Build([&] {
            object = &stage.world.CreateObject("effect");
            object->AddComponent<AutoDestroy>().sec = c.sec;
        });
        // A handle turns false once its object is gone, whereas the raw pointer would dangle.
        const engine::ObjectHandle handle = object->Handle();
        stage.Run(c.before);
        EXPECT_TRUE(handle);
        stage.Run(c.after);
        EXPECT_FALSE(handle);
    }
}

TEST(AutoDestroyTest, HideOnlySwitchesTheObjectOff)
{
    testing_support::FrameClockWorld stage;
    engine::SceneObject& object = stage.world.CreateObject("effect");
    auto& destroy = object.AddComponent<AutoDestroy>();
    destroy.Hide();
    EXPECT_FALSE(object.IsActiveSelf());
    stage.Frames(1);
    EXPECT_TRUE(object.Handle());
}
