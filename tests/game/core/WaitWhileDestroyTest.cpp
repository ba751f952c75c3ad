/*
 * Checks that WaitWhileDestroy keeps waiting while any object in the world carries a
 * WaitForDestroyComponent, and that it gives up on a marker that stays too long. The tests poll
 * keepWaiting by hand between world frames.
 */
#include "game/core/WaitWhileDestroy.h"

#include "game/core/WaitForDestroyComponent.h"

#include "tests/support/LogCapture.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

constexpr double Frame = 0.02;

TEST(WaitWhileDestroyTest, WaitsUntilTheLastMarkedObjectIsGone)
{
    engine::World world;
    engine::SceneObject& first = world.CreateObject("first");
    engine::SceneObject& second = world.CreateObject("second");
    first.AddComponent<WaitForDestroyComponent>();
    second.AddComponent<WaitForDestroyComponent>();
    world.Step(Frame);
    WaitWhileDestroy wait(world);

    EXPECT_TRUE(wait.keepWaiting());
    world.Destroy(&first);
    // The removal needs a frame to take effect before the wait is asked again.
    world.Step(Frame);
    EXPECT_TRUE(wait.keepWaiting());
    world.Destroy(&second);
    world.Step(Frame);
    EXPECT_FALSE(wait.keepWaiting());
    EXPECT_TRUE(wait._currentDestroyFinished);
    EXPECT_FALSE(WaitWhileDestroy(world).keepWaiting());  // nothing marked: no wait at all
}

TEST(WaitWhileDestroyTest, AMarkerLeftAfterFiveSecondsIsLoggedAndRemoved)
{
    testing_support::LogCapture log;
    engine::World world;
    engine::SceneObject& stuck = world.CreateObject("stuck");
    stuck.AddComponent<WaitForDestroyComponent>();
    world.Step(Frame);
    WaitWhileDestroy wait(world);

    // Stops one frame short of the limit, and up to there every poll must still wait.
    while (engine::Time::TimeSinceStart() < WaitWhileDestroy::GiveUpSeconds - Frame) {
        world.Step(Frame);
        ASSERT_TRUE(wait.keepWaiting());
    }
    // Two frames in one step cross the limit, even though the wait was made a frame after the
    // start.
    world.Step(2 * Frame);
    EXPECT_FALSE(wait.keepWaiting());
    // The poll above asked for the marker's removal; this frame carries it out.
    world.Step(Frame);

    EXPECT_EQ(stuck.GetComponent<WaitForDestroyComponent>(), nullptr);
    EXPECT_FALSE(stuck.IsDestroyed());  // only the marker goes
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"stuck", "destroy marker"}));
}

} // namespace
