/*
 * Places balls and walls at known spots and checks which of them circle, ray and line queries
 * report, and in what order. Overlap results are expected in creation order, ray and line results
 * by distance from the start. Expected values are lists of object names, which the NamesOf helpers
 * make from colliders or hits, so a failure shows readable names. Positions are chosen so that
 * creation order and distance disagree where order matters.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

#include "tests/support/PhysicsStage.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Collider2D;
using engine::LayerMask;
using engine::PhysicsLayers;
using engine::QueryTriggers;
using engine::RaycastHit2D;
using engine::SceneObject;
using engine::Vector2;
using testing_support::PhysicsStage;
using Names = std::vector<std::string>;

// Dereferences every entry, so the list must hold no null pointers; callers with a partly filled
// buffer pass only its filled part.
Names NamesOf(const std::vector<Collider2D*>& colliders)
{
    Names names;
    for (const Collider2D* collider : colliders) names.push_back(collider->ObjectName());
    return names;
}

Names NamesOf(const std::vector<RaycastHit2D>& hits)
{
    Names names;
    for (const RaycastHit2D& hit : hits) names.push_back(hit.object->Name());
    return names;
}

// Five balls made in an order that their places do not follow; "b" and "d" lie on layer 9,
// "e" is a trigger.
void Scatter(PhysicsStage& stage)
{
    const std::array<std::pair<const char*, Vector2>, 5> balls = {{
        {"a", {2, 2}}, {"b", {-2, -2}}, {"c", {0, 0}}, {"d", {2, -2}}, {"e", {-2, 2}},
    }};
    for (const auto& [name, position] : balls) stage.Ball(name, position, 0.5f);
    // Find is dereferenced unchecked, so these names must match the ones in the table above.
    stage.world.Find("b")->SetLayer(9);
    stage.world.Find("d")->SetLayer(9);
    PhysicsStage::Get<engine::CircleCollider2D>(*stage.world.Find("e")).SetTrigger(true);
}

} // namespace

TEST(PhysicsQueriesTest, OverlapCircleAllKeepsCreationOrderAndFilters)
{
    PhysicsStage stage;
    Scatter(stage);
    struct Case {
        const char* name;
        LayerMask mask;
        QueryTriggers triggers;
        Names expected;
    };
    const Case cases[] = {
        {"every layer", engine::AllLayers, QueryTriggers::Include, {"a", "b", "c", "d", "e"}},
        {"layer 9", PhysicsLayers::MaskOf(9), QueryTriggers::Include, {"b", "d"}},
        {"all but 9", ~PhysicsLayers::MaskOf(9), QueryTriggers::Include, {"a", "c", "e"}},
        {"no triggers", engine::AllLayers, QueryTriggers::Ignore, {"a", "b", "c", "d"}},
        {"no layers", 0, QueryTriggers::Include, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outer balls' centres are about 2.83 from the origin, so radius 3 reaches all five
        // and only the mask and trigger setting decide the result.
        EXPECT_EQ(NamesOf(stage.physics->OverlapCircleAll({0, 0}, 3, c.mask, c.triggers)), c.expected);
    }
}

TEST(PhysicsQueriesTest, OverlapCircleTestsTheShapesNotTheirBounds)
{
    PhysicsStage stage;
    stage.Ball("round", {0, 0}, 1);
    SceneObject& diamond = stage.Wall("diamond", {5, 0}, {2, 2});
    // Turned by 45 degrees, the 2 by 2 square reaches about 1.414 from its centre along x, so its
    // right tip is near 6.414.
    diamond.SetRotation(45);
    stage.Run(1);
    struct Case {
        const char* name;
        Vector2 center;
        float radius;
        Names expected;
    };
    // The circle's edge is 0.6 away from x = 1.6, so 0.55 misses and 0.65 touches. The point
    // (5.95, 0.95) is about 0.34 from the diamond's side, beyond its radius of 0.1, yet within the
    // bounds and even within the unturned square. Radius 0 is a valid point test, while a negative
    // radius finds nothing even at the centre of a ball.
    const Case cases[] = {
        {"just clear of the circle", {1.6f, 0}, 0.55f, {}},
        {"just touching the circle", {1.6f, 0}, 0.65f, {"round"}},
        {"inside the circle", {0.2f, 0.2f}, 0, {"round"}},
        {"in the diamond's bounds, outside it", {5.95f, 0.95f}, 0.1f, {}},
        {"at the diamond's tip", {6.45f, 0}, 0.05f, {"diamond"}},
        {"covering both", {2.5f, 0}, 2.5f, {"round", "diamond"}},
        {"a negative radius", {0, 0}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NamesOf(stage.physics->OverlapCircleAll(c.center, c.radius)), c.expected);
    }
}

TEST(PhysicsQueriesTest, OverlapCircleNonAllocFillsTheFirstOnes)
{
    PhysicsStage stage;
    Scatter(stage);
    std::array<Collider2D*, 2> few{};
    // The result counts the entries written, not the five colliders that match, so it never
    // exceeds the buffer's size.
    EXPECT_EQ(stage.physics->OverlapCircleNonAlloc({0, 0}, 3, few), 2);
    EXPECT_EQ(NamesOf(std::vector<Collider2D*>(few.begin(), few.end())), (Names{"a", "b"}));
    std::array<Collider2D*, 8> many{};
    EXPECT_EQ(stage.physics->OverlapCircleNonAlloc({0, 0}, 3, many, PhysicsLayers::MaskOf(9)), 2);
    // Only the first two entries are read; the others still hold the null they were initialised
    // with, which NamesOf would dereference.
    EXPECT_EQ(NamesOf(std::vector<Collider2D*>(many.begin(), many.begin() + 2)), (Names{"b", "d"}));
    // An empty buffer is allowed and gives 0.
    EXPECT_EQ(stage.physics->OverlapCircleNonAlloc({0, 0}, 3, std::span<Collider2D*>()), 0);
}

TEST(PhysicsQueriesTest, RaycastAllReportsEveryHitNearestFirst)
{
    PhysicsStage stage;
    stage.Ball("far", {6, 0}, 0.5f);
    stage.Ball("near", {2, 0}, 0.5f);
    stage.Ball("middle", {4, 0}, 0.5f);
    stage.Ball("aside", {4, 3}, 0.5f);
    stage.world.Find("middle")->SetLayer(9);

    // The direction has length 2 on purpose: it must be normalised, so the 10 is a distance in
    // world units. The balls are created far, near, middle, so the expected order can only come
    // from sorting by distance.
    const std::vector<RaycastHit2D> hits = stage.physics->RaycastAll({0, 0}, {2, 0}, 10);
    EXPECT_EQ(NamesOf(hits), (Names{"near", "middle", "far"}));
    ASSERT_EQ(hits.size(), 3u);
    const RaycastHit2D& first = hits[0];
    // Compares addresses: the hit points at the ball's own component.
    EXPECT_EQ(first.collider, &PhysicsStage::Get<engine::CircleCollider2D>(*stage.world.Find("near")));
    EXPECT_NEAR(first.point.x, 1.5f, 1e-5f);
    EXPECT_NEAR(first.point.y, 0, 1e-5f);
    EXPECT_NEAR(first.normal.x, -1, 1e-5f);
    EXPECT_NEAR(first.distance, 1.5f, 1e-5f);
    // Fraction is the distance over the ray's length: 1.5 / 10 = 0.15.
    EXPECT_NEAR(first.fraction, 0.15f, 1e-6f);

    struct Case {
        const char* name;
        float distance;
        LayerMask mask;
        Names expected;
    };
    // The balls' near edges lie at 1.5, 3.5 and 5.5, so a length of 4 reaches the first two. The
    // infinite length must still return finite, ordered hits, and a zero or negative length gives
    // an empty list here, where no ball holds the origin.
    const Case cases[] = {
        {"cut short", 4, engine::AllLayers, {"near", "middle"}},
        {"without layer 9", 10, ~PhysicsLayers::MaskOf(9), {"near", "far"}},
        {"endless", std::numeric_limits<float>::infinity(), engine::AllLayers, {"near", "middle", "far"}},
        {"zero length", 0, engine::AllLayers, {}},
        {"negative length", -3, engine::AllLayers, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NamesOf(stage.physics->RaycastAll({0, 0}, {1, 0}, c.distance, c.mask)), c.expected);
    }
}

TEST(PhysicsQueriesTest, ARayStartingInsideHitsAtItsOrigin)
{
    PhysicsStage stage;
    stage.Wall("cell", {0, 0}, {2, 2});
    stage.Ball("ball", {3, 0}, 0.5f);
    // The origin is inside the cell, which spans -1 to 1; the ball's edge follows at x = 2.5.
    const std::vector<RaycastHit2D> hits = stage.physics->RaycastAll({0.5f, 0}, {1, 0}, 10);
    EXPECT_EQ(NamesOf(hits), (Names{"cell", "ball"}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].point, Vector2(0.5f, 0));
    // There is no surface to take a normal from at the origin, so it is the reverse of the ray's
    // direction.
    EXPECT_EQ(hits[0].normal, Vector2(-1, 0));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].fraction, 0);
    // Without a direction only what holds the origin is found.
    EXPECT_EQ(NamesOf(stage.physics->RaycastAll({0.5f, 0}, {0, 0}, 10)), Names{"cell"});
}

TEST(PhysicsQueriesTest, LinecastAllStopsAtItsEnd)
{
    PhysicsStage stage;
    stage.Wall("top", {0, 5}, {10, 1});
    stage.Ball("ball", {0, 2}, 0.5f);
    stage.Ball("behind", {0, 8}, 0.5f);
    stage.physics->Layers().SetLayerCollision(0, 0, false);  // the matrix does not limit queries

    const std::vector<RaycastHit2D> hits = stage.physics->LinecastAll({0, 0}, {0, 10});
    EXPECT_EQ(NamesOf(hits), (Names{"ball", "top", "behind"}));
    ASSERT_EQ(hits.size(), 3u);
    // The wall is 1 high around y = 5, so its underside is at 4.5, which is 0.45 of the 10-long
    // line.
    EXPECT_NEAR(hits[1].point.y, 4.5f, 1e-5f);
    EXPECT_NEAR(hits[1].normal.y, -1, 1e-5f);
    EXPECT_NEAR(hits[1].fraction, 0.45f, 1e-6f);
    // Ending at y = 5, inside the wall, still counts as a hit, while the ball behind starts at
    // 7.5.
    EXPECT_EQ(NamesOf(stage.physics->LinecastAll({0, 0}, {0, 5})), (Names{"ball", "top"}));
    // Swapping the ends reverses the order, as distance is measured from the first point.
    EXPECT_EQ(NamesOf(stage.physics->LinecastAll({0, 10}, {0, 0})), (Names{"behind", "top", "ball"}));
    // A line of no length acts as a point test and finds the ball around it.
    EXPECT_EQ(NamesOf(stage.physics->LinecastAll({0, 2}, {0, 2})), Names{"ball"});
}

TEST(PhysicsQueriesTest, QueriesSeeLayersAndSwitchesAtOnce)
{
    PhysicsStage stage;
    SceneObject& ball = stage.Ball("ball", {0, 0}, 0.5f);
    const LayerMask ballLayer = PhysicsLayers::MaskOf(9);
    // The ball is in reach but not yet on layer 9. No frame is run anywhere in this test, so each
    // change below has to show in the very next query.
    EXPECT_TRUE(stage.physics->OverlapCircleAll({0, 0}, 1, ballLayer).empty());
    ball.SetLayer(9);
    EXPECT_EQ(NamesOf(stage.physics->OverlapCircleAll({0, 0}, 1, ballLayer)), Names{"ball"});
    PhysicsStage::Get<engine::CircleCollider2D>(ball).SetEnabled(false);
    EXPECT_TRUE(stage.physics->OverlapCircleAll({0, 0}, 1).empty());
    // The ray would enter the ball at x = -0.5 were its collider still enabled.
    EXPECT_TRUE(stage.physics->RaycastAll({-5, 0}, {1, 0}, 10).empty());
}
