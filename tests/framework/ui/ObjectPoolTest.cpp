/*
 * Exercises the object pool against a small world with one registered template: fetching by path,
 * recycling under the object's name, and clearing. A recycled object is switched off and reset,
 * and the next fetch of its path hands it out again before a new copy is made. The cases also
 * cover double recycling, foreign objects, destroyed objects and unknown paths.
 */
#include "framework/ui/ObjectPool.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// The pool is process-wide: each test empties it before and after.
class ObjectPoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        ObjectPool::Instance().ClearObjTool();
        // The template adds a child, so a test can tell a copy built from it from a bare object.
        world.Templates().Register("Effects/Star",
                                   [this](engine::SceneObject& root) { world.CreateObject("sparkle", &root); });
    }
    // Runs before the world member is destroyed, so the pool has let go of its objects by then.
    void TearDown() override { ObjectPool::Instance().ClearObjTool(); }

    engine::World world;
    ObjectPool& pool = ObjectPool::Instance();
};

TEST_F(ObjectPoolTest, MakesACopyNamedAfterItsPathAndReusesARecycledOne)
{
    engine::SceneObject* first = pool.GetObj("Effects/Star");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Effects/Star");
    EXPECT_TRUE(first->IsActiveSelf());
    EXPECT_NE(first->FindChild("sparkle"), nullptr);

    // Moved and turned away from zero first, otherwise the reset on recycling would not show.
    first->SetPosition({3, 4});
    first->SetRotation(45);
    pool.Recycleobj(first);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(first->Position().x, 0);
    EXPECT_EQ(first->Position().y, 0);
    EXPECT_EQ(first->Rotation(), 0);

    EXPECT_EQ(pool.GetObj("Effects/Star"), first);
    EXPECT_TRUE(first->IsActiveSelf());
    // The first object is out again, so the pool has nothing to reuse and must make another.
    engine::SceneObject* second = pool.GetObj("Effects/Star");
    EXPECT_NE(second, first);
}

TEST_F(ObjectPoolTest, RecyclingTwiceStillHandsTheObjectOutOnce)
{
    testing_support::LogCapture log;
    engine::SceneObject* star = pool.GetObj("Effects/Star");
    ASSERT_NE(star, nullptr);
    pool.Recycleobj(star);
    pool.Recycleobj(star);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already in the pool"));
    // Had the second recycling stored the object again, both of these fetches would return it.
    EXPECT_EQ(pool.GetObj("Effects/Star"), star);
    EXPECT_NE(pool.GetObj("Effects/Star"), star);
}

TEST_F(ObjectPoolTest, ObjectsWithoutAPoolAndDestroyedOnesAreLeftOut)
{
    engine::SceneObject& stranger = world.CreateObject("Stranger");
    pool.Recycleobj(&stranger);
    EXPECT_TRUE(stranger.IsActiveSelf());   // no pool of that name: untouched

    engine::SceneObject* star = pool.GetObj("Effects/Star");
    ASSERT_NE(star, nullptr);
    pool.Recycleobj(star);
    world.Destroy(star);
    world.Step(0.02);
    // The result is not compared with star: that pointer may dangle, and a new object could even
    // get the same address.
    engine::SceneObject* fresh = pool.GetObj("Effects/Star");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsActiveSelf());
}

TEST_F(ObjectPoolTest, AMissingTemplateGivesNullAndAnError)
{
    testing_support::LogCapture log;
    EXPECT_EQ(pool.GetObj("Effects/Nothing"), nullptr);
    EXPECT_TRUE(log.HasError({"no template", "Effects/Nothing"}));
}

TEST_F(ObjectPoolTest, ClearingForgetsPooledObjectsButLeavesThemInTheScene)
{
    engine::SceneObject* star = pool.GetObj("Effects/Star");
    ASSERT_NE(star, nullptr);
    pool.Recycleobj(star);
    pool.ClearObjTool();
    EXPECT_TRUE(star->Handle());
    EXPECT_NE(pool.GetObj("Effects/Star"), star);
}

} // namespace
