#include "framework/ui/ImageAnim.h"

#include "tests/support/FrameClockWorld.h"

#include <gtest/gtest.h>

#include <string>

TEST(ImageAnimTest, BreathingIsSteadyToTheValueAndBackWithoutEnd)
{
    testing_support::FrameClockWorld stage;
    engine::SceneObject& object = stage.world.CreateObject("picture");
    auto& anim = object.AddComponent<ImageAnim>();
    anim.currAnimType = AnimType::HuXi;
    float at03 = 0;
    float at06 = 0;
    float at12 = 0;
    float at18 = 0;
    float at24 = 0;
    double elapsed = 0;
    // The tween starts with the first frame; sample it at known points of its cycle.
    stage.Watch(2.42, [&] {
        elapsed += testing_support::FrameClockWorld::DefaultFrameSeconds;
        const float x = object.LocalScale().x;
        const auto near = [&](double at) { return elapsed > at - 0.005 && elapsed < at + 0.015; };
        if (near(0.32)) at03 = x;
        if (near(0.62)) at06 = x;
        if (near(1.22)) at12 = x;
        if (near(1.82)) at18 = x;
        if (near(2.42)) at24 = x;
    });
    // Linear: a quarter of the way (0.3 s of 1.2 s) is a quarter of the change.
    EXPECT_NEAR(at03, 1.025f, 0.003);
    EXPECT_NEAR(at06, 1.05f, 0.003);
    EXPECT_NEAR(at12, 1.1f, 0.003);
    EXPECT_NEAR(at18, 1.05f, 0.003);
    EXPECT_NEAR(at24, 1.0f, 0.003);
}

TEST(ImageAnimTest, NoneLeavesThePictureAlone)
{
    testing_support::FrameClockWorld stage;
    engine::SceneObject& object = stage.world.CreateObject("picture");
    object.AddComponent<ImageAnim>();
    stage.Run(1.0);
    EXPECT_EQ(object.LocalScale().x, 1);
    EXPECT_EQ(object.LocalScale().y, 1);
}
