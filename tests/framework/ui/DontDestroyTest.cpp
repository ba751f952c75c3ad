/*
 * Loads an empty scene and checks which of two objects survives, one with the component and one
 * without.
 */
#include "framework/ui/DontDestroy.h"

#include "tests/support/FrameClockWorld.h"

#include <gtest/gtest.h>

TEST(DontDestroyTest, KeepsItsObjectAcrossSceneLoadsFromItsFirstFrame)
{
    testing_support::FrameClockWorld stage;
    stage.world.Scenes().Register("next", [](engine::World&) {});
    engine::SceneObject& kept = stage.world.CreateObject("kept");
    kept.AddComponent<DontDestroy>();
    engine::SceneObject& other = stage.world.CreateObject("other");
    const engine::ObjectHandle keptHandle = kept.Handle();
    const engine::ObjectHandle otherHandle = other.Handle();
    // This frame must come before the load, because the component protects its object in its first
    // frame.
    stage.Frames(1);
    ASSERT_TRUE(stage.world.LoadScene("next"));
    stage.Frames(1);
    EXPECT_TRUE(keptHandle);
    EXPECT_FALSE(otherHandle);
}
