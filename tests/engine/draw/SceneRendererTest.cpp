/*
 * Checks the order in which a scene is drawn and how world-space drawables get their camera, by
 * reading pixels back from an offscreen renderer. The SceneRenderer is built on the world and
 * never called again: each World::Step draws a frame through it. Changes to layer, active state or
 * camera therefore show only after the next step.
 */
#include "engine/draw/SceneRenderer.h"

#include "engine/draw/Camera.h"
#include "engine/draw/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {
// Fills the same rectangle wherever its object is, so all squares overlap and pixel (120, 120)
// shows the one drawn last.
struct Square : engine::Drawable {
    engine::Color color;
    void Draw(const engine::DrawContext& context) override { context.renderer.FillRect({100, 100, 50, 50}, color); }
};
} // namespace

TEST(SceneRendererTest, DrawsBackToFrontBySortingThenTree)
{
    auto renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    engine::World world;
    engine::SceneRenderer scene(world, *renderer);
    scene.SetBackground({1, 2, 3, 255});

    auto add = [&](engine::Color color, int layer, int order) -> Square& {
        auto& square = world.CreateObject("square").AddComponent<Square>();
        square.color = color;
        square.sortingLayer = layer;
        square.sortingOrder = order;
        return square;
    };
    const engine::Color red{255, 0, 0, 255};
    const engine::Color green{0, 255, 0, 255};
    const engine::Color blue{0, 0, 255, 255};
    // Red is added first and has the lowest order, yet ends on top: the layer is compared before
    // the order.
    add(red, 1, 0);
    add(green, 0, 5);
    Square& blueSquare = add(blue, 0, 5);  // same layer and order as green, later in the tree
    world.Step(0.1);
    EXPECT_EQ(renderer->ReadPixel(120, 120), red);
    EXPECT_EQ(renderer->ReadPixel(10, 10), (engine::Color{1, 2, 3, 255}));

    blueSquare.sortingLayer = 2;
    world.Step(0.1);
    EXPECT_EQ(renderer->ReadPixel(120, 120), blue);
    // With blue hidden, red in layer 1 is the topmost square again.
    blueSquare.Object().SetActive(false);
    world.Step(0.1);
    EXPECT_EQ(renderer->ReadPixel(120, 120), red);
}

namespace {
struct WorldSquare : engine::Drawable {
    bool IsWorldSpace() const override { return true; }
    void Draw(const engine::DrawContext& context) override
    {
        // Uses the camera without a null check, relying on the scene renderer to skip world-space
        // drawables when there is none.
        const engine::Vector2 at = context.camera->WorldToScreen(Object().Position());
        context.renderer.FillRect({at.x - 10, at.y - 10, 20, 20}, engine::Color{255, 255, 255, 255});
    }
};
} // namespace

TEST(SceneRendererTest, WorldSpaceDrawablesGoThroughTheMainCamera)
{
    const testing_support::LogCapture log;
    auto renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    engine::World world;
    engine::SceneRenderer scene(world, *renderer);
    auto& square = world.CreateObject("square").AddComponent<WorldSquare>();
    square.Object().SetPosition({1, 1});
    const engine::Color white{255, 255, 255, 255};

    // No camera: world-space drawables are skipped, with one warning however many frames.
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_NE(renderer->ReadPixel(360, 640), white);
    EXPECT_EQ(log.Count("no camera"), 1);

    auto& camera = world.CreateObject("camera").AddComponent<engine::Camera>();
    // Size 6.4 gives 100 pixels per unit, so (1, 1) seen from the origin is pixel (460, 540).
    camera.SetOrthographicSize(6.4f);
    world.Step(0.1);
    EXPECT_EQ(renderer->ReadPixel(460, 540), white);

    // Moving the camera onto the square brings it to the middle of the screen.
    camera.Object().SetPosition({1, 1});
    world.Step(0.1);
    EXPECT_EQ(renderer->ReadPixel(360, 640), white);
    EXPECT_EQ(log.Count("no camera"), 1);
}
