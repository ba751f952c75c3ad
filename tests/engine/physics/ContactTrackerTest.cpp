#include "engine/physics/ContactTracker.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

#include "tests/support/ContactJournal.h"
#include "tests/support/PhysicsStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Rigidbody2D;
using engine::Rigidbody2DDef;
using engine::SceneObject;
using engine::Vector2;
using testing_support::ContactJournal;
using testing_support::PhysicsStage;
using Lines = std::vector<std::string>;

// A ball gliding right at 5 units per second, without gravity.
SceneObject& Glider(PhysicsStage& stage, std::string name, Vector2 position)
{
    const Rigidbody2DDef def{.gravityScale = 0, .velocity = {5, 0}};
    return stage.Ball(std::move(name), position, 0.25f, &def);
}

} // namespace

TEST(ContactTrackerTest, ATriggerHearsEnterStayAndExitOnBothSides)
{
    PhysicsStage stage;
    SceneObject& pot = stage.Wall("pot", {2, 0}, {1, 1}, {}, true);
    SceneObject& ball = Glider(stage, "ball", {0, 0});
    auto& potJournal = pot.AddComponent<ContactJournal>();
    auto& ballJournal = ball.AddComponent<ContactJournal>();
    stage.Run(50);  // through the pot and out

    EXPECT_GT(ball.Position().x, 4);  // a trigger does not stop it
    EXPECT_EQ(ballJournal.Changes(), (Lines{"TriggerEnter pot", "TriggerExit pot"}));
    EXPECT_EQ(potJournal.Changes(), (Lines{"TriggerEnter ball", "TriggerExit ball"}));
    // Between them, a stay for every step the two overlapped.
    ASSERT_GT(ballJournal.lines.size(), 3u);
    for (std::size_t i = 1; i + 1 < ballJournal.lines.size(); ++i) EXPECT_EQ(ballJournal.lines[i], "TriggerStay pot");
}

TEST(ContactTrackerTest, ACollisionReportsTheNormalPointsAndVelocityOfEachSide)
{
    PhysicsStage stage;
    SceneObject& ground = stage.Wall("ground", {0, -0.5f}, {10, 1});
    SceneObject& ball = stage.DynamicBall("ball", {0, 2});
    auto& groundJournal = ground.AddComponent<ContactJournal>();
    auto& ballJournal = ball.AddComponent<ContactJournal>();
    Vector2 fallingVelocity;
    ballJournal.action = [&](const std::string& kind, engine::Collider2D&) {
        if (kind != "CollisionEnter") return;
        const engine::Collision2D& hit = ballJournal.lastCollision;
        EXPECT_EQ(hit.collider, &PhysicsStage::Get<engine::BoxCollider2D>(ground));
        EXPECT_EQ(hit.otherCollider, &PhysicsStage::Get<engine::CircleCollider2D>(ball));
        EXPECT_EQ(hit.gameObject.Get(), &ground);
        EXPECT_EQ(hit.rigidbody, nullptr);
        fallingVelocity = hit.relativeVelocity;
    };
    stage.Run(40);

    EXPECT_EQ(ballJournal.Changes(), Lines{"CollisionEnter ground"});
    EXPECT_EQ(groundJournal.Changes(), Lines{"CollisionEnter ball"});
    // On enter, the speed it hit with: the ground's velocity minus the ball's points up.
    EXPECT_GT(fallingVelocity.y, 5);
    const engine::Collision2D& fromBall = ballJournal.lastCollision;
    EXPECT_NEAR(fromBall.normal.x, 0, 1e-5f);
    EXPECT_NEAR(fromBall.normal.y, 1, 1e-5f);  // out of the ground, towards the ball
    ASSERT_EQ(fromBall.contactCount, 1);
    EXPECT_NEAR(fromBall.contacts[0].point.x, 0, 1e-4f);
    EXPECT_NEAR(fromBall.contacts[0].point.y, 0, 0.02f);
    const engine::Collision2D& fromGround = groundJournal.lastCollision;
    EXPECT_NEAR(fromGround.normal.y, -1, 1e-5f);
    EXPECT_EQ(fromGround.rigidbody, &PhysicsStage::Get<Rigidbody2D>(ball));

    ball.SetPosition({0, 5});  // lifted away: the pair ends
    stage.Run(1);
    EXPECT_EQ(ballJournal.Changes(), (Lines{"CollisionEnter ground", "CollisionExit ground"}));
    EXPECT_EQ(ballJournal.lastCollision.contactCount, 0);
    EXPECT_EQ(ballJournal.lastCollision.normal, Vector2());
}

TEST(ContactTrackerTest, TheLayerMatrixDecidesWhoMeets)
{
    struct Case {
        const char* name;
        int ballLayer;
        int groundLayer;
        bool collide;  // the matrix entry for the two layers
        bool meets;
    };
    const Case cases[] = {
        {"different layers that collide", 9, 10, true, true},
        {"different layers that do not", 9, 10, false, false},
        {"one layer that collides with itself", 9, 9, true, true},
        {"one layer that does not", 9, 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsStage stage;
        stage.physics->Layers().SetLayerCollision(c.ballLayer, c.groundLayer, c.collide);
        SceneObject& ground = stage.Wall("ground", {0, -0.5f}, {10, 1});
        ground.SetLayer(c.groundLayer);
        SceneObject& ball = stage.DynamicBall("ball", {0, 1});
        ball.SetLayer(c.ballLayer);
        auto& journal = ball.AddComponent<ContactJournal>();
        stage.Run(40);
        EXPECT_EQ(ball.Position().y > 0, c.meets);
        EXPECT_EQ(journal.Changes(), c.meets ? Lines{"CollisionEnter ground"} : Lines{});
    }
}

TEST(ContactTrackerTest, ChangingTheMatrixOrALayerEndsATouchingPair)
{
    for (const bool byMatrix : {true, false}) {
        SCOPED_TRACE(byMatrix ? "matrix" : "layer");
        PhysicsStage stage;
        stage.physics->Layers().SetLayerCollision(13, 0, false);
        stage.Wall("ground", {0, -0.5f}, {10, 1});
        SceneObject& ball = stage.DynamicBall("ball", {0, 0.5f});
        auto& journal = ball.AddComponent<ContactJournal>();
        stage.Run(10);
        if (byMatrix) stage.physics->Layers().SetLayerCollision(0, 0, false);
        else ball.SetLayer(13);  // a falling ball's layer, which the ground lets through
        stage.Run(20);
        EXPECT_LT(ball.Position().y, 0);
        EXPECT_EQ(journal.Changes(), (Lines{"CollisionEnter ground", "CollisionExit ground"}));
    }
}

TEST(ContactTrackerTest, CallbacksComeInColliderCreationOrder)
{
    for (const bool groundFirst : {true, false}) {
        SCOPED_TRACE(groundFirst ? "ground made first" : "balls made first");
        PhysicsStage stage;
        Lines heard;
        auto makeGround = [&] {
            stage.Wall("ground", {0, -0.5f}, {10, 1}).AddComponent<ContactJournal>(&heard);
        };
        if (groundFirst) makeGround();
        // Made right to left, so their places do not give the order away.
        stage.DynamicBall("right", {2, 1}).AddComponent<ContactJournal>(&heard);
        stage.DynamicBall("left", {-2, 1}).AddComponent<ContactJournal>(&heard);
        if (!groundFirst) makeGround();
        stage.Run(30);

        Lines enters;
        for (const std::string& line : heard) {
            if (line.find("Enter") != std::string::npos) enters.push_back(line);
        }
        const Lines groundHears = {"ground: CollisionEnter right", "ground: CollisionEnter left"};
        const Lines ballsHear = {"right: CollisionEnter ground", "left: CollisionEnter ground"};
        Lines expected = groundFirst ? groundHears : ballsHear;
        expected.insert(expected.end(), (groundFirst ? ballsHear : groundHears).begin(),
                        (groundFirst ? ballsHear : groundHears).end());
        EXPECT_EQ(enters, expected);
    }
}

TEST(ContactTrackerTest, CallbacksMayDestroyOrSwitchOffWhatTheyTouch)
{
    PhysicsStage stage;
    Lines heard;
    // Made first, so it hears first: it takes itself and the ground away.
    SceneObject& bomb = stage.DynamicBall("bomb", {-2, 1});
    SceneObject& ground = stage.Wall("ground", {0, -0.5f}, {10, 1});
    ground.AddComponent<ContactJournal>(&heard);
    SceneObject& ball = stage.DynamicBall("ball", {2, 1});
    SceneObject& feather = stage.DynamicBall("feather", {0, 1});
    bomb.AddComponent<ContactJournal>(&heard).action = [&](const std::string&, engine::Collider2D& other) {
        stage.world.Destroy(&bomb);
        stage.world.Destroy(&other.Object());
    };
    // The ball switches its own collider off.
    ball.AddComponent<ContactJournal>(&heard).action = [&](const std::string&, engine::Collider2D&) {
        PhysicsStage::Get<engine::CircleCollider2D>(ball).SetEnabled(false);
    };
    feather.AddComponent<ContactJournal>(&heard);
    const engine::ObjectHandle bombHandle = bomb.Handle();
    const engine::ObjectHandle groundHandle = ground.Handle();
    stage.Run(60);

    EXPECT_FALSE(bombHandle);
    EXPECT_FALSE(groundHandle);
    // The ground, going, heard nothing; the others heard the enter of that same step, and no
    // exit from a ground that is gone.
    EXPECT_EQ(heard, (Lines{"bomb: CollisionEnter ground", "ball: CollisionEnter ground",
                            "feather: CollisionEnter ground"}));
    EXPECT_LT(ball.Position().y, -2);
    EXPECT_LT(feather.Position().y, -2);
}

TEST(ContactTrackerTest, TheRigidbodysObjectHearsTheCollidersItCarries)
{
    PhysicsStage stage;
    stage.Wall("ground", {0, -0.5f}, {10, 1});
    SceneObject& cart = stage.world.CreateObject("cart");
    cart.SetPosition({0, 1});
    SceneObject& wheel = stage.world.CreateObject("wheel", &cart);
    wheel.AddComponent<engine::CircleCollider2D>();
    cart.AddComponent<Rigidbody2D>();
    auto& cartJournal = cart.AddComponent<ContactJournal>();
    auto& wheelJournal = wheel.AddComponent<ContactJournal>();
    stage.Run(30);
    EXPECT_EQ(cartJournal.Changes(), Lines{"CollisionEnter ground"});
    EXPECT_EQ(wheelJournal.Changes(), Lines{"CollisionEnter ground"});
}

TEST(ContactTrackerTest, OnlyEnabledListenersHear)
{
    PhysicsStage stage;
    SceneObject& pot = stage.Wall("pot", {1, 0}, {1, 1}, {}, true);
    auto& off = pot.AddComponent<ContactJournal>();
    auto& on = pot.AddComponent<ContactJournal>();
    off.SetEnabled(false);
    Glider(stage, "ball", {0, 0});
    stage.Run(10);
    EXPECT_TRUE(off.lines.empty());
    EXPECT_EQ(on.Changes(), Lines{"TriggerEnter ball"});
}

TEST(ContactTrackerTest, ASwitchedOffColliderIsExitedButADestroyedOneIsNot)
{
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        PhysicsStage stage;
        SceneObject& pot = stage.Wall("pot", {0, 0}, {1, 1}, {}, true);
        const Rigidbody2DDef still{.gravityScale = 0};
        auto& journal = stage.Ball("ball", {0, 0}, 0.25f, &still).AddComponent<ContactJournal>();
        stage.Run(2);
        if (destroy) stage.world.Destroy(&pot);
        else PhysicsStage::Get<engine::BoxCollider2D>(pot).SetEnabled(false);
        stage.Run(2);
        EXPECT_EQ(journal.Changes(), destroy ? Lines{"TriggerEnter pot"} : (Lines{"TriggerEnter pot", "TriggerExit pot"}));
    }
}

TEST(ContactTrackerTest, AColliderMovedOntoARestingBodyIsNoticed)
{
    PhysicsStage stage;
    stage.Wall("ground", {0, -0.5f}, {10, 1});
    auto& journal = stage.DynamicBall("ball", {0, 0.5f}).AddComponent<ContactJournal>();
    SceneObject& pot = stage.Wall("pot", {5, 5}, {1, 1}, {}, true);
    stage.Run(100);  // the ball has long come to rest
    pot.SetPosition({0, 0.5f});
    stage.Run(1);
    EXPECT_EQ(journal.Changes(), (Lines{"CollisionEnter ground", "TriggerEnter pot"}));
}
