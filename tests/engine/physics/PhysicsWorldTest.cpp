#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

TEST(PhysicsWorldTest, Smoke)
{
    engine::World world;
    auto physics = engine::PhysicsWorld::Attach(world);
    auto& ball = world.CreateObject("ball");
    ball.AddComponent<engine::CircleCollider2D>();
    ball.AddComponent<engine::Rigidbody2D>();
    for (int i = 0; i < 50; ++i) world.Step(0.02);
    EXPECT_LT(ball.Position().y, -4.0f);
}
