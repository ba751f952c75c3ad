/*
 * Steps a menu zoom through its timeline on a simulated clock and samples scales and visibility
 * between the phases: wait, picture grows, picture hides, menu zooms out, all is reset and hidden.
 * A second test removes the picture after the first frame and expects the rest of the sequence to
 * finish without it.
 */
#include "framework/ui/Menuzoom.h"

#include "tests/support/FrameClockWorld.h"

#include <gtest/gtest.h>

TEST(MenuzoomTest, GrowsThePictureThenZoomsOutAndHides)
{
    testing_support::FrameClockWorld stage;
    engine::SceneObject& zoom = stage.world.CreateObject("zoom");
    engine::SceneObject& menu = stage.world.CreateObject("menu", &zoom);
    engine::SceneObject& picture = stage.world.CreateObject("picture", &menu);
    // Start scales other than 1 let the end check tell a return to the saved scale from a plain
    // reset to 1.
    menu.SetLocalScale({2, 2});
    picture.SetLocalScale({0.2f, 0.2f});
    auto& zoomer = menu.AddComponent<Menuzoom>();
    zoomer.zoom = zoom.Handle();
    zoomer.imgzoom = picture.Handle();

    stage.Run(0.38);
    EXPECT_EQ(picture.LocalScale().x, 0.2f);   // still waiting
    stage.Run(0.5);                             // 0.88 s: grown
    EXPECT_NEAR(picture.LocalScale().x, 1, 0.01);
    EXPECT_TRUE(picture.IsActiveSelf());
    stage.Run(0.1);                             // 0.98 s: hidden, the menu zooming out
    EXPECT_FALSE(picture.IsActiveSelf());
    EXPECT_GT(menu.LocalScale().x, 2);
    stage.Run(0.8);                             // 1.78 s: nearly at 50
    EXPECT_GT(menu.LocalScale().x, 40);
    EXPECT_TRUE(zoom.IsActiveSelf());
    stage.Run(0.2);                             // 1.98 s: back to its start scale, zoom hidden
    EXPECT_EQ(menu.LocalScale().x, 2);
    EXPECT_EQ(menu.LocalScale().y, 2);
    EXPECT_FALSE(zoom.IsActiveSelf());
    // The component still holds the start scales it took, 2 for the menu and 0.2 for the picture.
    EXPECT_EQ(zoomer.vecvt3.x, 2);
    EXPECT_EQ(zoomer.zoomVet3.x, 0.2f);
}

TEST(MenuzoomTest, APictureGoneMeanwhileIsPassedOver)
{
    testing_support::FrameClockWorld stage;
    engine::SceneObject& menu = stage.world.CreateObject("menu");
    engine::SceneObject& picture = stage.world.CreateObject("picture");
    auto& zoomer = menu.AddComponent<Menuzoom>();
    // The menu doubles as the object to hide, so its active flag shows that the sequence reached
    // its end.
    zoomer.zoom = menu.Handle();
    zoomer.imgzoom = picture.Handle();
    // One frame runs with the picture still there, so it vanishes after the component has begun.
    stage.Frames(1);
    stage.world.Destroy(&picture);
    stage.Run(2.0);
    EXPECT_FALSE(menu.IsActiveSelf());
    EXPECT_EQ(menu.LocalScale().x, 1);
}
