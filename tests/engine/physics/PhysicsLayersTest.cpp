/*
 * Checks the layer table on its own, with no physics world: names, the masks built from them, and
 * which pairs of layers collide. The tests that change a table make a fresh one, so no name or
 * switched-off pair leaks between them. Log captures stand beside the tables whose warnings and
 * errors are checked.
 */
#include "engine/physics/PhysicsLayers.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using engine::LayerMask;
using engine::PhysicsLayers;

TEST(PhysicsLayersTest, StartsWithDefaultNamedAndEveryPairColliding)
{
    const PhysicsLayers layers;
    EXPECT_EQ(layers.LayerToName(0), "Default");
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    for (int a = 0; a < engine::LayerCount; ++a) {
        if (a > 0) {
            EXPECT_EQ(layers.LayerToName(a), "");
        }
        EXPECT_EQ(layers.CollisionMask(a), engine::AllLayers);
    }
}

TEST(PhysicsLayersTest, NamesMapToLayersAndMasks)
{
    testing_support::LogCapture log;
    PhysicsLayers layers;
    ASSERT_TRUE(layers.SetLayerName(9, "Ball"));
    ASSERT_TRUE(layers.SetLayerName(10, "Mesh"));
    ASSERT_TRUE(layers.SetLayerName(31, "Border"));

    struct Case {
        const char* name;
        int layer;
    };
    // Lookup is case-sensitive, and the empty string finds no layer even though unnamed layers
    // report "" as their name.
    const Case cases[] = {{"Ball", 9}, {"Mesh", 10}, {"Border", 31}, {"Default", 0}, {"ball", -1}, {"Nope", -1}, {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layers.NameToLayer(c.name), c.layer);
    }
    EXPECT_EQ(layers.LayerToName(10), "Mesh");
    EXPECT_EQ(layers.LayerToName(32), "");
    EXPECT_EQ(layers.LayerToName(-1), "");

    // Layers 9 and 10 give bits 512 + 1024 = 1536, which is 0x600.
    EXPECT_EQ(layers.GetMask({"Ball", "Mesh"}), LayerMask{0x600});
    EXPECT_EQ(layers.GetMask({"Mesh"}), LayerMask{1024});
    EXPECT_EQ(layers.GetMask({}), LayerMask{0});
    // Must come before the unknown name below, which logs a warning; it also shows that an empty
    // list is no cause for one.
    EXPECT_TRUE(log.Messages().empty());
    // An unknown name adds no bit but does not spoil the rest: Ball's 512 remains.
    EXPECT_EQ(layers.GetMask({"Ball", "Missing"}), LayerMask{512});
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"\"Missing\""}));
}

TEST(PhysicsLayersTest, ANameBelongsToOneLayer)
{
    testing_support::LogCapture log;
    PhysicsLayers layers;
    ASSERT_TRUE(layers.SetLayerName(9, "Ball"));
    EXPECT_FALSE(layers.SetLayerName(13, "Ball"));
    EXPECT_TRUE(log.HasError({"13", "\"Ball\"", "layer 9"}));
    // The refused call leaves both layers as they were.
    EXPECT_EQ(layers.LayerToName(13), "");
    EXPECT_EQ(layers.NameToLayer("Ball"), 9);

    EXPECT_TRUE(layers.SetLayerName(9, "Ball"));  // naming it again is no clash
    EXPECT_TRUE(layers.SetLayerName(9, ""));       // unnamed: the name is free again
    EXPECT_EQ(layers.NameToLayer("Ball"), -1);
    EXPECT_TRUE(layers.SetLayerName(13, "Ball"));
    EXPECT_EQ(layers.NameToLayer("Ball"), 13);
}

TEST(PhysicsLayersTest, TheCollisionMatrixIsSymmetric)
{
    PhysicsLayers layers;
    const auto start = layers.Revision();
    layers.SetLayerCollision(9, 10, false);
    EXPECT_FALSE(layers.GetLayerCollision(9, 10));
    EXPECT_FALSE(layers.GetLayerCollision(10, 9));
    EXPECT_TRUE(layers.GetLayerCollision(9, 9));
    // Only the partner's bit is cleared, in both rows, though the pair was set in one order.
    EXPECT_EQ(layers.CollisionMask(9), ~PhysicsLayers::MaskOf(10));
    EXPECT_EQ(layers.CollisionMask(10), ~PhysicsLayers::MaskOf(9));
    EXPECT_NE(layers.Revision(), start);

    const auto changed = layers.Revision();
    layers.SetLayerCollision(10, 9, false);  // already so: nothing to filter again
    EXPECT_EQ(layers.Revision(), changed);
    layers.SetLayerCollision(10, 9, true);
    EXPECT_TRUE(layers.GetLayerCollision(9, 10));
    EXPECT_EQ(layers.CollisionMask(9), engine::AllLayers);

    // A layer can also be kept from colliding with itself; the highest layer tests the top bit.
    layers.SetLayerCollision(31, 31, false);
    EXPECT_FALSE(layers.GetLayerCollision(31, 31));
    EXPECT_EQ(layers.CollisionMask(31), ~PhysicsLayers::MaskOf(31));
}
