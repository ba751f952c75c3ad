/*
 * Checks the physics world as a whole: how it is found from a scene world, repeats a run, scales
 * its units, takes a change of gravity, goes away before its objects, and fits its step into the
 * frame. Beyond the plain lookup, the tests build a PhysicsStage, advance it by Run or a direct
 * Simulate, then read placements, velocities or recorded callbacks. DropHeap is the workload
 * shared by the two tests that compare whole runs, so its result must depend on its arguments
 * alone.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

#include "tests/support/ContactJournal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PhysicsStage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::PhysicsWorld;
using engine::PhysicsWorldDef;
using engine::Rigidbody2D;
using engine::SceneObject;
using engine::Vector2;
using testing_support::PhysicsStage;

// A box of walls with a heap of balls and crates dropped into it; every placement after the
// given number of steps.
std::vector<float> DropHeap(int steps, float scale = 1)
{
    // Gravity and lengths are multiplied by the same factor that is given as pixelsPerMeter, so
    // the scene stays the same one in other units. A length left unscaled here would turn the
    // scaled run into a different scene.
    PhysicsStage stage(PhysicsWorldDef{.gravity = Vector2{0, -9.81f} * scale, .pixelsPerMeter = scale});
    stage.Wall("floor", Vector2{0, -1} * scale, Vector2{8, 1} * scale);
    stage.Wall("left", Vector2{-4, 3} * scale, Vector2{1, 8} * scale);
    stage.Wall("right", Vector2{4, 3} * scale, Vector2{1, 8} * scale);
    std::vector<SceneObject*> pieces;
    for (int i = 0; i < 24; ++i) {
        // Six columns and four rows: i = 7 gives x = 1 - 2.5 + 0.1 = -1.4 and y = 1 + 1 = 2.
        const Vector2 at{static_cast<float>(i % 6) - 2.5f + 0.1f * static_cast<float>(i % 3), 1.0f + static_cast<float>(i / 6)};
        SceneObject& piece = stage.world.CreateObject("piece");
        piece.SetPosition(at * scale);
        piece.SetRotation(static_cast<float>(i * 7));
        if (i % 2 == 0) {
            piece.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2DDef{.radius = 0.4f * scale, .material = {.friction = 0.3f, .bounciness = 0.2f}});
        } else {
            piece.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = Vector2{0.7f, 0.5f} * scale, .material = {.friction = 0.3f}});
        }
        piece.AddComponent<Rigidbody2D>();
        pieces.push_back(&piece);
    }
    stage.Run(steps);
    // Three floats per piece in creation order: x, y, rotation. Callers depend on this layout,
    // taking index 1 as the first piece's height and i % 3 == 2 as a rotation.
    std::vector<float> placements;
    for (const SceneObject* piece : pieces) {
        placements.push_back(piece->Position().x);
        placements.push_back(piece->Position().y);
        placements.push_back(piece->Rotation());
    }
    return placements;
}

} // namespace

TEST(PhysicsWorldTest, OfFindsThePhysicsAttachedToAWorld)
{
    engine::World world;
    EXPECT_EQ(PhysicsWorld::Of(world), nullptr);
    auto physics = PhysicsWorld::Attach(world);
    EXPECT_EQ(PhysicsWorld::Of(world), physics.get());
    {
        // A second world shows that the lookup depends on the world asked about, not on some
        // physics existing somewhere.
        engine::World other;
        EXPECT_EQ(PhysicsWorld::Of(other), nullptr);
    }
    physics.reset();
    EXPECT_EQ(PhysicsWorld::Of(world), nullptr);
}

TEST(PhysicsWorldTest, TheSameRunTwiceEndsBitForBitTheSame)
{
    const std::vector<float> first = DropHeap(150);
    const std::vector<float> second = DropHeap(150);
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats, since 0.0f and -0.0f would count as
    // different. The size check above keeps memcmp within both buffers.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // And it did move: the heap has fallen into the box.
    EXPECT_LT(first[1], 1.0f);
}

TEST(PhysicsWorldTest, PixelsPerMeterOnlyChangesTheUnits)
{
    // The same heap in units a hundred times larger lands in the same places, scaled.
    const std::vector<float> meters = DropHeap(40);
    const std::vector<float> pixels = DropHeap(40, 100);
    ASSERT_EQ(meters.size(), pixels.size());
    for (std::size_t i = 0; i < meters.size(); ++i) {
        SCOPED_TRACE(i);
        const bool isRotation = i % 3 == 2;
        // Rotations have no length unit and are compared unscaled. The tolerance is needed because
        // scaled numbers round differently; for positions, 0.05 pixels is 0.0005 metres.
        EXPECT_NEAR(pixels[i], meters[i] * (isRotation ? 1 : 100), 0.05f);
    }
}

TEST(PhysicsWorldTest, GravityCanBeChangedWhileBodiesRest)
{
    PhysicsStage stage(PhysicsWorldDef{.gravity = {0, -20}});
    EXPECT_EQ(stage.physics->Gravity(), Vector2(0, -20));
    stage.Wall("ground", {0, -0.5f}, {10, 1});
    SceneObject& ball = stage.DynamicBall("ball", {0, 0.5f});
    stage.Run(100);  // long enough to have settled
    const float resting = ball.Position().y;
    stage.physics->SetGravity({0, 10});
    stage.Run(50);
    // Fifty steps are one second, in which an upward pull of 10 lifts a free ball by about 5.
    // Asking for 3 leaves some slack, yet fails if the resting ball is not set moving by the new
    // gravity.
    EXPECT_GT(ball.Position().y, resting + 3);
}

TEST(PhysicsWorldTest, GoingBeforeItsObjectsLeavesThemInert)
{
    testing_support::LogCapture log;
    PhysicsStage stage;
    SceneObject& ball = stage.DynamicBall("ball", {0, 0});
    stage.Run(5);
    stage.physics.reset();
    auto& body = PhysicsStage::Get<Rigidbody2D>(ball);
    EXPECT_FALSE(body.IsSimulated());
    EXPECT_EQ(PhysicsStage::Get<engine::CircleCollider2D>(ball).AttachedRigidbody(), nullptr);
    body.SetVelocity({1, 0});
    body.AddForce({1, 0});
    // Taken after the velocity and force calls, so the next five steps show that neither has any
    // effect without physics.
    const Vector2 left = ball.Position();
    stage.Run(5);
    EXPECT_EQ(ball.Position(), left);
    ball.SetActive(false);
    ball.SetActive(true);  // enabled again with no physics: it says so
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"\"ball\"", "no PhysicsWorld"}));
    // Destroying the object must also work with no physics left to detach from; the extra frame
    // lets the removal run its course.
    stage.world.Destroy(&ball);
    stage.Run(1);
}

TEST(PhysicsWorldTest, SimulateRunsOneStepOutsideTheFrameLoop)
{
    PhysicsStage stage(PhysicsWorldDef{.gravity = {0, -10}});
    SceneObject& ball = stage.DynamicBall("ball", {0, 0});
    stage.physics->Simulate(0.1f);
    EXPECT_NEAR(PhysicsStage::Get<Rigidbody2D>(ball).Velocity().y, -1, 1e-6f);
    // The velocity is updated first and then moves the ball: -10 * 0.1 = -1, then -1 * 0.1 = -0.1.
    // Moving by the old velocity would leave it at 0.
    EXPECT_NEAR(ball.Position().y, -0.1f, 1e-6f);
    const Vector2 after = ball.Position();
    stage.physics->Simulate(0);  // no time, no step
    EXPECT_EQ(ball.Position(), after);
}

TEST(PhysicsWorldTest, ContactCallbacksFollowTheStepInTheFrame)
{
    // The contact callbacks run inside the fixed step, after FixedUpdate and before Update.
    struct Watcher : engine::Component, engine::ContactListener2D {
        std::vector<std::string>& journal;
        explicit Watcher(std::vector<std::string>& journalRef) : journal(journalRef) {}
        void FixedUpdate() override { journal.push_back("FixedUpdate"); }
        void Update() override { journal.push_back("Update"); }
        void OnTriggerEnter2D(engine::Collider2D&) override { journal.push_back("TriggerEnter"); }
    };
    // Declared before the stage so that it outlives the watcher, which holds a reference to it.
    std::vector<std::string> journal;
    PhysicsStage stage;
    const engine::Rigidbody2DDef still{.gravityScale = 0};
    stage.Ball("ball", {0, 0}, 0.25f, &still).AddComponent<Watcher>(journal);
    // One frame passes before the pot exists, and its entries are cleared below, so the journal
    // holds just the frame in which the overlap begins. Without gravity the ball is still at the
    // origin when the pot appears around it.
    stage.Run(1);
    stage.Wall("pot", {0, 0}, {1, 1}, {}, true);
    journal.clear();
    stage.Run(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "TriggerEnter", "Update"}));
}
