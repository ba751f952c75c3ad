/*
 * Checks how a rigid body moves its scene object and carries colliders, for each body type and
 * through changes made while it lives. A typical test puts a ball on a fresh PhysicsStage, runs a
 * number of fixed steps and compares the object's position or the body's velocity with a value
 * worked out by hand. Fifty steps make one second, so a speed in units per second reads directly
 * as a distance. Removing a body takes effect at the end of a frame, which is why those tests run
 * on before they look at the result.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

#include "tests/support/PhysicsStage.h"

#include <gtest/gtest.h>

namespace {

using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::Rigidbody2DDef;
using engine::RigidbodyType2D;
using engine::Vector2;
using testing_support::PhysicsStage;

// The fixed step as a float, 0.02 seconds, so that expected values are computed in the same
// precision as the simulated ones.
constexpr float Step = static_cast<float>(PhysicsStage::StepSeconds);

} // namespace

TEST(Rigidbody2DTest, EachBodyTypeMovesAsItsKind)
{
    struct Case {
        const char* name;
        RigidbodyType2D type;
        Vector2 expected;  // after one second, starting at the origin with velocity (1, 0)
    };
    const Case cases[] = {
        {"static stays", RigidbodyType2D::Static, {0, 0}},
        {"kinematic glides, no gravity", RigidbodyType2D::Kinematic, {1, 0}},
        // Semi-implicit Euler: y = -g dt² n(n + 1) / 2 after n steps.
        {"dynamic glides and falls", RigidbodyType2D::Dynamic, {1, -9.81f * Step * Step * 50 * 51 / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case, so that no body of an earlier case can touch this one.
        PhysicsStage stage;
        const Rigidbody2DDef def{.bodyType = c.type, .velocity = {1, 0}};
        engine::SceneObject& ball = stage.Ball("ball", {0, 0}, 0.5f, &def);
        stage.Run(50);
        EXPECT_NEAR(ball.Position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(ball.Position().y, c.expected.y, 1e-3f);
    }
}

TEST(Rigidbody2DTest, FallsUnderGravityAndItsScale)
{
    struct Case {
        float gravityScale;
        float expectedVelocityY;  // after one second under the default gravity
    };
    const Case cases[] = {{1, -9.81f}, {0, 0}, {2, -19.62f}, {-1, 9.81f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gravityScale);
        PhysicsStage stage;
        const Rigidbody2DDef def{.gravityScale = c.gravityScale};
        engine::SceneObject& ball = stage.Ball("ball", {0, 10}, 0.5f, &def);
        stage.Run(50);
        const auto& body = PhysicsStage::Get<Rigidbody2D>(ball);
        EXPECT_NEAR(body.Velocity().y, c.expectedVelocityY, 1e-3f);
        // The speed grows evenly to its final value, so the distance is that value times Step
        // times 51 / 2. With scale 1 the ball ends at 10 - 9.81 * 0.02 * 25.5, about 4.997; with
        // scale -1 it rises to about 15.003.
        EXPECT_NEAR(ball.Position().y, 10 + c.expectedVelocityY * Step * 51 / 2, 1e-3f);
        EXPECT_EQ(ball.Position().x, 0);
    }
}

TEST(Rigidbody2DTest, SetVelocityMovesAtThatSpeed)
{
    PhysicsStage stage;
    const Rigidbody2DDef def{.gravityScale = 0};
    engine::SceneObject& ball = stage.Ball("ball", {0, 0}, 0.5f, &def);
    auto& body = PhysicsStage::Get<Rigidbody2D>(ball);
    body.SetVelocity({3, -1});
    // The new velocity can be read back at once, before a step has run.
    EXPECT_EQ(body.Velocity(), Vector2(3, -1));
    stage.Run(50);
    EXPECT_NEAR(ball.Position().x, 3, 1e-4f);
    EXPECT_NEAR(ball.Position().y, -1, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 3, 1e-5f);
}

// A force is spread over one step and an impulse is applied whole, and both are divided by the
// mass. A push of 10 on mass 2 gives 10 / 2 * 0.02 = 0.1 as a force; on mass 4 it gives 10 / 4 =
// 2.5 as an impulse.
TEST(Rigidbody2DTest, ForceActsOverOneStepAndImpulseAtOnce)
{
    struct Case {
        const char* name;
        ForceMode2D mode;
        float mass;
        float expectedSpeed;  // after the push, and still after further steps
    };
    const Case cases[] = {
        {"force, mass 1", ForceMode2D::Force, 1, 10 * Step},
        {"force, mass 2", ForceMode2D::Force, 2, 5 * Step},
        {"impulse, mass 1", ForceMode2D::Impulse, 1, 10},
        {"impulse, mass 4", ForceMode2D::Impulse, 4, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsStage stage;
        const Rigidbody2DDef def{.mass = c.mass, .gravityScale = 0};
        auto& body = PhysicsStage::Get<Rigidbody2D>(stage.Ball("ball", {0, 0}, 0.5f, &def));
        body.AddForce({10, 0}, c.mode);
        stage.Run(1);
        EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-5f);
        // Further steps must change nothing. A force that was not cleared after its step would
        // reach 0.8 instead of 0.2 for mass 1, and damping would slow the body down.
        stage.Run(3);
        EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-5f);
    }
}

TEST(Rigidbody2DTest, ForcePushesOnlyDynamicBodies)
{
    PhysicsStage stage;
    const Rigidbody2DDef def{.bodyType = RigidbodyType2D::Kinematic};
    auto& body = PhysicsStage::Get<Rigidbody2D>(stage.Ball("ball", {0, 0}, 0.5f, &def));
    // An impulse would show at once in the velocity if it were let through, so exact zeros are
    // expected after the run.
    body.AddForce({10, 0}, ForceMode2D::Impulse);
    stage.Run(5);
    EXPECT_EQ(body.Velocity(), Vector2());
    EXPECT_EQ(body.Object().Position(), Vector2());
}

TEST(Rigidbody2DTest, SettingsMadeBeforeItIsSimulatedApplyWhenItIs)
{
    PhysicsStage stage;
    engine::SceneObject& ball = stage.world.CreateObject("ball");
    // Deactivated before the components are added, so the body starts out unsimulated and has to
    // hold on to whatever it is told.
    ball.SetActive(false);
    ball.AddComponent<engine::CircleCollider2D>();
    auto& body = ball.AddComponent<Rigidbody2D>();
    EXPECT_FALSE(body.IsSimulated());
    body.SetGravityScale(0);
    body.SetVelocity({2, 0});
    // The impulse must be kept as well, not just the plain settings. At the default mass it
    // becomes a speed of 50, hence the height of 50 after one second.
    body.AddForce({0, 50}, ForceMode2D::Impulse);
    ball.SetActive(true);
    EXPECT_TRUE(body.IsSimulated());
    stage.Run(50);
    EXPECT_NEAR(ball.Position().x, 2, 1e-4f);
    EXPECT_NEAR(ball.Position().y, 50, 1e-3f);
}

TEST(Rigidbody2DTest, TurningKinematicKeepsItsVelocityAndStopsGravity)
{
    PhysicsStage stage;
    auto& body = PhysicsStage::Get<Rigidbody2D>(stage.DynamicBall("ball", {0, 0}));
    stage.Run(10);
    const Vector2 falling = body.Velocity();
    // Ten steps give about -1.96. The check makes sure there is a real velocity to keep, since the
    // comparison below would mean little for a body at rest.
    ASSERT_LT(falling.y, -1);
    body.SetBodyType(RigidbodyType2D::Kinematic);
    stage.Run(10);
    // Exact equality, because even a single step of gravity after the switch would change y by
    // about 0.2.
    EXPECT_EQ(body.Velocity(), falling);
}

TEST(Rigidbody2DTest, FreezeRotationKeepsATippingBoxUpright)
{
    for (const bool freeze : {false, true}) {
        SCOPED_TRACE(freeze ? "frozen" : "free");
        PhysicsStage stage;
        // Centred at x = -2.5 and 5 wide, the ledge ends at x = 0 with its top at y = 0. The
        // crate's centre at x = 0.3 is therefore 0.3 past the support.
        stage.Wall("ledge", {-2.5f, -0.5f}, {5, 1}, {.friction = 0.5f});
        // Its centre lies beyond the ledge's edge, so it tips over the edge unless frozen.
        engine::SceneObject& crate = stage.world.CreateObject("crate");
        crate.SetPosition({0.3f, 0.5f});
        crate.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.material = {.friction = 0.5f}});
        crate.AddComponent<Rigidbody2D>(Rigidbody2DDef{.freezeRotation = freeze});
        stage.Run(25);
        if (freeze) {
            // Exactly zero: a frozen body must not pick up even a small turn from the contact.
            EXPECT_EQ(crate.Rotation(), 0);
        } else {
            EXPECT_LT(crate.Rotation(), -5);  // clockwise, over the edge on the right
        }
    }
}

TEST(Rigidbody2DTest, ContinuousDetectionStopsAFastBodyAtAThinMovingWall)
{
    struct Case {
        engine::CollisionDetectionMode2D mode;
        bool passesThrough;
    };
    const Case cases[] = {
        {engine::CollisionDetectionMode2D::Discrete, true},
        {engine::CollisionDetectionMode2D::Continuous, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passesThrough ? "discrete" : "continuous");
        PhysicsStage stage;
        // A thin dynamic wall: between two moving bodies only a continuous one is swept.
        engine::SceneObject& wall = stage.Wall("wall", {1, 0}, {0.05f, 4});
        // The large mass keeps the wall practically in place when the ball hits it, so x = 1
        // remains a fair line to compare with.
        wall.AddComponent<Rigidbody2D>(Rigidbody2DDef{.mass = 1000, .gravityScale = 0});
        // At 80 units per second the ball covers 1.6 in one step. It goes from 0 to 1.6 past a
        // wall that spans 0.975 to 1.025, so a check at step ends alone finds no overlap.
        const Rigidbody2DDef def{.gravityScale = 0, .collisionDetection = c.mode, .velocity = {80, 0}};
        engine::SceneObject& ball = stage.Ball("ball", {0, 0}, 0.1f, &def);
        stage.Run(3);
        EXPECT_EQ(ball.Position().x > 1, c.passesThrough);
    }
}

TEST(Rigidbody2DTest, RemovingItLeavesAStaticColliderBehind)
{
    PhysicsStage stage;
    engine::SceneObject& ball = stage.DynamicBall("ball", {0, 0});
    stage.Run(10);
    stage.world.Destroy(ball.GetComponent<Rigidbody2D>());
    stage.Run(1);  // the body goes at the end of this frame
    // Read only after that frame, since the body can still move the ball during it.
    const Vector2 resting = ball.Position();
    stage.Run(10);
    EXPECT_EQ(ball.Position(), resting);
    auto& collider = PhysicsStage::Get<engine::CircleCollider2D>(ball);
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    // The query must return exactly this one collider: it stays in the simulation, at the place
    // where the ball stopped.
    EXPECT_EQ(stage.physics->OverlapCircleAll(resting, 0.1f), std::vector<engine::Collider2D*>{&collider});
}

TEST(Rigidbody2DTest, AddingItToAStaticColliderCarriesIt)
{
    PhysicsStage stage;
    // Without a body definition the ball has a collider but no body, so it does not fall in the
    // first five steps.
    engine::SceneObject& ball = stage.Ball("ball", {0, 0});
    stage.Run(5);
    EXPECT_EQ(ball.Position(), Vector2());
    auto& body = ball.AddComponent<Rigidbody2D>();
    // The existing collider joins the body as soon as the component is added, with no step in
    // between.
    EXPECT_EQ(PhysicsStage::Get<engine::CircleCollider2D>(ball).AttachedRigidbody(), &body);
    stage.Run(20);
    // Twenty steps of free fall come to -9.81 * 0.0004 * 210, about -0.82.
    EXPECT_LT(ball.Position().y, -0.5f);
    // The collider must have left its old static place too; one left behind would still be found
    // here.
    EXPECT_EQ(stage.physics->OverlapCircleAll({0, 0}, 0.1f).size(), 0u);
}

TEST(Rigidbody2DTest, CarriesTheCollidersOfItsChildren)
{
    PhysicsStage stage;
    engine::SceneObject& cart = stage.world.CreateObject("cart");
    engine::SceneObject& wheel = stage.world.CreateObject("wheel", &cart);
    wheel.SetLocalPosition({2, 0});
    auto& collider = wheel.AddComponent<engine::CircleCollider2D>();
    // The body goes on the parent after the child already has its collider, so it has to look for
    // colliders below it. The cart has none of its own.
    auto& body = cart.AddComponent<Rigidbody2D>(Rigidbody2DDef{.gravityScale = 0, .velocity = {0, 1}});
    EXPECT_EQ(collider.AttachedRigidbody(), &body);
    stage.Run(50);
    EXPECT_NEAR(cart.Position().y, 1, 1e-4f);
    // The wheel keeps its offset of 2 while the cart rises by 1, so the collider is found at (2,
    // 1) and no longer at (2, 0).
    EXPECT_EQ(stage.physics->OverlapCircleAll({2, 1}, 0.1f), std::vector<engine::Collider2D*>{&collider});
    EXPECT_TRUE(stage.physics->OverlapCircleAll({2, 0}, 0.1f).empty());
}

TEST(Rigidbody2DTest, ATeleportedBodyGoesOnFromWhereItWasPut)
{
    PhysicsStage stage;
    const Rigidbody2DDef def{.gravityScale = 0, .velocity = {1, 0}};
    engine::SceneObject& ball = stage.Ball("ball", {0, 0}, 0.5f, &def);
    stage.Run(10);
    ball.SetPosition({-5, 3});
    stage.Run(10);
    // Ten more steps at speed 1 add 0.2, giving -4.8. A body that kept its own old position would
    // overwrite the move and end near 0.4.
    EXPECT_NEAR(ball.Position().x, -5 + 10 * Step, 1e-5f);
    EXPECT_EQ(ball.Position().y, 3);
}

TEST(Rigidbody2DTest, AShotParentedToTheGridAsItsBodyGoesStaysWithTheGrid)
{
    PhysicsStage stage;
    engine::SceneObject& grid = stage.world.CreateObject("grid");
    const Rigidbody2DDef def{.gravityScale = 0, .velocity = {0, 5}};
    engine::SceneObject& shot = stage.Ball("shot", {0, 0}, 0.5f, &def);
    stage.Run(10);
    auto& body = PhysicsStage::Get<Rigidbody2D>(shot);
    // Stopped first, because the body lives on until the end of the next frame and would otherwise
    // carry the shot further.
    body.SetVelocity({});
    stage.world.Destroy(&body);
    // The shot gets its new parent while the body still exists. Its removal must then leave the
    // collider following the scene object instead of the place where the body last stood.
    shot.SetParent(&grid);
    stage.Run(2);  // the body goes at the end of the first of these frames
    auto& circle = PhysicsStage::Get<engine::CircleCollider2D>(shot);
    EXPECT_EQ(circle.AttachedRigidbody(), nullptr);
    const Vector2 settled = shot.Position();
    // Ten steps at speed 5 are 5 * 0.2 = 1.
    EXPECT_NEAR(settled.y, 1, 1e-4f);

    grid.SetPosition({0, 3});  // the grid scrolls: the settled ball goes along
    stage.Run(1);
    EXPECT_EQ(shot.Position(), settled + Vector2(0, 3));
    // Checked separately from the position above: the object could follow the grid while its
    // collider stayed behind in the simulation.
    EXPECT_EQ(stage.physics->OverlapCircleAll(settled + Vector2(0, 3), 0.1f), std::vector<engine::Collider2D*>{&circle});
}
