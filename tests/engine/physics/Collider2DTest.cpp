#include "engine/physics/Collider2D.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

#include "tests/support/ContactJournal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PhysicsStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Collider2D;
using engine::Rigidbody2D;
using engine::SceneObject;
using engine::Vector2;
using testing_support::ContactJournal;
using testing_support::PhysicsStage;

bool Finds(const PhysicsStage& stage, Vector2 point, const Collider2D& collider)
{
    const std::vector<Collider2D*> found = stage.physics->OverlapCircleAll(point, 0);
    return std::find(found.begin(), found.end(), &collider) != found.end();
}

// The highest upward speed the ball reaches in the given frames.
float HighestRise(PhysicsStage& stage, const Rigidbody2D& body, int frames)
{
    float highest = 0;
    for (int i = 0; i < frames; ++i) {
        stage.Run(1);
        highest = std::max(highest, body.Velocity().y);
    }
    return highest;
}

} // namespace

TEST(Collider2DTest, AStaticColliderFollowsItsParent)
{
    PhysicsStage stage;
    SceneObject& holder = stage.world.CreateObject("holder");
    SceneObject& shelf = stage.world.CreateObject("shelf", &holder);
    shelf.SetLocalPosition({1, 0});
    auto& box = shelf.AddComponent<engine::BoxCollider2D>();
    EXPECT_TRUE(Finds(stage, {1, 0}, box));

    holder.SetPosition({0, -3});
    holder.SetRotation(90);  // the shelf swings round to (0, -2)
    stage.Run(1);
    EXPECT_FALSE(Finds(stage, {1, 0}, box));
    EXPECT_TRUE(Finds(stage, {0, -2}, box));

    // A ball dropped above lands on it where it is now.
    SceneObject& ball = stage.DynamicBall("ball", {0, 0});
    stage.Run(60);
    EXPECT_NEAR(ball.Position().y, -2 + 0.5f + 0.5f, 0.05f);
}

TEST(Collider2DTest, TheWorldScaleSizesTheShape)
{
    struct Case {
        const char* name;
        bool isCircle;  // radius 0.5, else a 1 x 1 box
        Vector2 parentScale;
        Vector2 ownScale;
        Vector2 probe;
        bool found;
    };
    const Case cases[] = {
        {"circle, unscaled, outside", true, {1, 1}, {1, 1}, {0.9f, 0}, false},
        {"circle, doubled", true, {1, 1}, {2, 2}, {0.9f, 0}, true},
        {"circle, parent doubled", true, {2, 2}, {1, 1}, {0.9f, 0}, true},
        {"circle keeps round on the larger factor", true, {1, 1}, {1, 2}, {0.9f, 0}, true},
        {"circle, negative scale", true, {1, 1}, {-2, -2}, {0.9f, 0}, true},
        {"box stretched along x", false, {1, 1}, {3, 1}, {1.4f, 0}, true},
        {"box not along y", false, {1, 1}, {3, 1}, {0, 1.4f}, false},
        {"box scaled by parent and self", false, {2, 1}, {1, 2}, {0.9f, 0.9f}, true},
        {"circle scaled to nothing", true, {1, 1}, {0, 0}, {0, 0}, false},
        {"box flat", false, {1, 1}, {1, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsStage stage;
        SceneObject& parent = stage.world.CreateObject("parent");
        SceneObject& object = stage.world.CreateObject("shape", &parent);
        Collider2D& collider = c.isCircle ? static_cast<Collider2D&>(object.AddComponent<engine::CircleCollider2D>())
                                          : object.AddComponent<engine::BoxCollider2D>();
        parent.SetLocalScale(c.parentScale);
        object.SetLocalScale(c.ownScale);
        stage.Run(1);
        EXPECT_EQ(Finds(stage, c.probe, collider), c.found);
    }
}

TEST(Collider2DTest, AShapeScaledToNothingComesBackWhenItGrows)
{
    PhysicsStage stage;
    SceneObject& ball = stage.Ball("ball", {0, 0});
    auto& circle = PhysicsStage::Get<engine::CircleCollider2D>(ball);
    ball.SetLocalScale({0, 0});
    stage.Run(1);
    EXPECT_FALSE(Finds(stage, {0, 0}, circle));
    ball.SetLocalScale({1, 1});
    stage.Run(1);
    EXPECT_TRUE(Finds(stage, {0.4f, 0}, circle));
}

TEST(Collider2DTest, SizeAndOffsetChangesApplyAtOnce)
{
    PhysicsStage stage;
    SceneObject& object = stage.world.CreateObject("shape");
    object.SetRotation(90);
    auto& box = object.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {1, 1}});
    box.SetOffset({2, 0});  // turned with its object: up, not right
    EXPECT_TRUE(Finds(stage, {0, 2}, box));
    EXPECT_FALSE(Finds(stage, {2, 0}, box));
    box.SetSize({1, 4});  // its height lies along the world's x
    EXPECT_TRUE(Finds(stage, {1.8f, 2}, box));

    auto& round = PhysicsStage::Get<engine::CircleCollider2D>(stage.Ball("ball", {10, 0}));
    round.SetRadius(2);
    EXPECT_TRUE(Finds(stage, {11.9f, 0}, round));
}

TEST(Collider2DTest, ReshapingATouchingColliderKeepsTheContact)
{
    PhysicsStage stage;
    SceneObject& ground = stage.Wall("ground", {0, -0.5f}, {10, 1});
    SceneObject& ball = stage.DynamicBall("ball", {0, 0.5f});
    auto& journal = ball.AddComponent<ContactJournal>();
    stage.Run(10);
    PhysicsStage::Get<engine::BoxCollider2D>(ground).SetSize({12, 1});
    stage.Run(10);
    EXPECT_EQ(journal.Changes(), std::vector<std::string>{"CollisionEnter ground"});
}

TEST(Collider2DTest, ASwitchedOffColliderStopsItsContacts)
{
    PhysicsStage stage;
    SceneObject& ground = stage.Wall("ground", {0, -0.5f}, {10, 1});
    SceneObject& ball = stage.DynamicBall("ball", {0, 0.5f});
    auto& journal = ball.AddComponent<ContactJournal>();
    stage.Run(10);
    const float resting = ball.Position().y;
    EXPECT_NEAR(resting, 0.5f, 0.02f);

    PhysicsStage::Get<engine::BoxCollider2D>(ground).SetEnabled(false);
    stage.Run(10);
    EXPECT_LT(ball.Position().y, resting - 0.2f);
    EXPECT_EQ(journal.Changes(), (std::vector<std::string>{"CollisionEnter ground", "CollisionExit ground"}));
    EXPECT_TRUE(stage.physics->OverlapCircleAll({0, -0.5f}, 0.1f).empty());
}

TEST(Collider2DTest, BouncesOffAStaticBoxByItsBounciness)
{
    struct Case {
        float bounciness;
        float lowestRebound;  // of the impact speed
        float highestRebound;
    };
    const Case cases[] = {{0, 0, 0.05f}, {0.5f, 0.4f, 0.6f}, {1, 0.9f, 1.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounciness);
        PhysicsStage stage;
        stage.Wall("ground", {0, -0.5f}, {10, 1}, {.bounciness = c.bounciness});
        SceneObject& ball = stage.DynamicBall("ball", {0, 2.5f});
        const auto& body = PhysicsStage::Get<Rigidbody2D>(ball);
        // Two metres of fall: sqrt(2 g h) at the ground.
        const float impact = std::sqrt(2 * 9.81f * 2);
        const float rebound = HighestRise(stage, body, 60);
        EXPECT_GE(rebound, c.lowestRebound * impact);
        EXPECT_LE(rebound, c.highestRebound * impact);
    }
}

TEST(Collider2DTest, TurningIntoATriggerLetsBodiesThrough)
{
    PhysicsStage stage;
    SceneObject& ground = stage.Wall("ground", {0, -0.5f}, {10, 1});
    SceneObject& ball = stage.DynamicBall("ball", {0, 0.5f});
    auto& journal = ball.AddComponent<ContactJournal>();
    stage.Run(10);
    PhysicsStage::Get<engine::BoxCollider2D>(ground).SetTrigger(true);
    stage.Run(50);
    EXPECT_LT(ball.Position().y, -2);
    EXPECT_EQ(journal.Changes(), (std::vector<std::string>{"CollisionEnter ground", "CollisionExit ground",
                                                           "TriggerEnter ground", "TriggerExit ground"}));
}

TEST(Collider2DTest, WithoutAPhysicsWorldItWarnsAndStaysOut)
{
    testing_support::LogCapture log;
    engine::World world;
    SceneObject& ball = world.CreateObject("lonely");
    auto& circle = ball.AddComponent<engine::CircleCollider2D>();
    auto& body = ball.AddComponent<Rigidbody2D>();
    world.Step(0.02);
    EXPECT_EQ(circle.AttachedRigidbody(), nullptr);
    EXPECT_FALSE(body.IsSimulated());
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"collider", "\"lonely\"", "no PhysicsWorld"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"rigidbody", "\"lonely\"", "no PhysicsWorld"}));
}
