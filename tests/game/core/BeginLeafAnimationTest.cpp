/*
 * Steps a small world by hand to check when a leaf's finish task runs its callback: once after
 * OnFinishedAnimation is called, and not at all when the leaf's object is destroyed first. Both
 * tests attach physics before the leaf is created and step the world once before the task starts.
 */
#include "game/core/BeginLeafAnimation.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

constexpr double Step = 0.02;  // one physics step per frame

TEST(BeginLeafAnimationTest, TheTaskCallsBackOnceTheAnimationHasFinished)
{
    engine::World world;
    auto physics = engine::PhysicsWorld::Attach(world);
    BeginLeafAnimation& leaf = world.CreateObject("leaf").AddComponent<BeginLeafAnimation>();
    world.Step(Step);
    int calls = 0;
    leaf.StartTask(leaf.OnFinishedTask([&] { ++calls; }));

    // Five steps without the signal show that elapsed frames alone do not end the wait.
    for (int i = 0; i < 5; ++i) world.Step(Step);
    EXPECT_EQ(calls, 0);
    leaf.OnFinishedAnimation();
    for (int i = 0; i < 5; ++i) world.Step(Step);
    EXPECT_EQ(calls, 1);
    physics.reset();
}

TEST(BeginLeafAnimationTest, TheTaskDiesWithTheLeaf)
{
    engine::World world;
    auto physics = engine::PhysicsWorld::Attach(world);
    engine::SceneObject& object = world.CreateObject("leaf");
    BeginLeafAnimation& leaf = object.AddComponent<BeginLeafAnimation>();
    world.Step(Step);
    bool called = false;
    leaf.StartTask(leaf.OnFinishedTask([&] { called = true; }));
    world.Step(Step);

    world.Destroy(&object);
    for (int i = 0; i < 5; ++i) world.Step(Step);
    EXPECT_FALSE(called);
    physics.reset();
}

} // namespace
