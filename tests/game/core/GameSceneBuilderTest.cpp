/*
 * Builds the game scene in a fresh world and inspects the result: the objects that play looks up
 * by path, the fit of the bubble grid between the walls and inside the view, and a rendered
 * picture of level 1. Each test attaches physics to its world, runs BuildGameScene inside
 * World::Build and steps frames before checking. The level data, the preferences, the random
 * generator and creatorBall::CreateOver are shared by the whole process, so the fixture resets
 * them around each test. The picture test makes its own world, tied to an offscreen renderer.
 */
#include "game/core/GameSceneBuilder.h"

#include "game/core/Ball.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"

#include "tests/support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/Camera.h"
#include "engine/draw/SceneRenderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class GameSceneBuilderTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        // A fixed seed makes the random draws repeat from run to run, so a failure can be
        // reproduced.
        engine::Random::Seed(3);
        LevelData::Reset();
        engine::Resources::SetRoot({});  // the authored levels and item table
        // This also removes a stored open level; without one LevelData falls back to level 1, the
        // level the picture test expects.
        engine::Prefs::DeleteAll();
        creatorBall::CreateOver.clear();
    }
    void TearDown() override
    {
        // The fixture's members are destroyed after TearDown returns, so these resets run while
        // the world and its objects still exist.
        LevelData::Reset();
        engine::Prefs::DeleteAll();
        creatorBall::CreateOver.clear();
        engine::Log::SetStderrEnabled(true);
    }
    void Frames(int count)
    {
        // The step is fixed at a sixtieth of a second, so results do not depend on how fast the
        // machine runs.
        for (int i = 0; i < count; ++i) world.Step(1.0 / 60.0);
    }

    testing_support::TempFolder folder;
    engine::World world;
};

} // namespace

TEST_F(GameSceneBuilderTest, TheSceneHasEveryObjectThePlayLooksUp)
{
    auto physics = engine::PhysicsWorld::Attach(world);
    world.Build([this] { BuildGameScene(world); });
    Frames(1);
    for (const char* name : {"-Meshes", "-Meshes/-Ball", "TopBorder", "GameOverBorder", "LeftBorder", "RightBorder",
                             "boxCatapult", "boxFirst", "boxSecond", "Lamps", "Creator", "Background"}) {
        // A name with a slash is a path from parent to child; the trace tells which one was not
        // found.
        SCOPED_TRACE(name);
        EXPECT_NE(world.Find(name), nullptr);
    }
    EXPECT_NE(engine::Camera::Main(world), nullptr);
    EXPECT_NE(world.Find("-Meshes/TopBorder"), nullptr);  // the top wall moves with the grid
    const engine::PhysicsLayers& layers = physics->Layers();
    // Ball and Mesh must have exactly these layer numbers, while Border may have any number as
    // long as the name is known.
    EXPECT_EQ(layers.NameToLayer("Ball"), 9);
    EXPECT_EQ(layers.NameToLayer("Mesh"), 10);
    EXPECT_GE(layers.NameToLayer("Border"), 0);
    const Square* catapult = world.Find("boxCatapult")->GetComponent<Square>();
    ASSERT_NE(catapult, nullptr);
    EXPECT_EQ(catapult->_thisName, "boxCatapult");
    // The catapult's reference must lead to the very object that a lookup by name finds, hence the
    // pointer comparison.
    EXPECT_EQ(catapult->boxFirst.Get(), world.Find("boxFirst"));
    const creatorBall* builder = creatorBall::Instance();
    ASSERT_NE(builder, nullptr);
    // 781 is 71 rows of 11 squares, one row more than the 770 cells of the largest level map (70
    // rows of 11).
    EXPECT_EQ(builder->squares.size(), 781u);
}

TEST_F(GameSceneBuilderTest, TheElevenColumnsFitInsideTheWallsAndTheView)
{
    auto physics = engine::PhysicsWorld::Attach(world);
    world.Build([this] { BuildGameScene(world); });
    Frames(1);
    const creatorBall& builder = *creatorBall::Instance();
    const engine::Camera& camera = *engine::Camera::Main(world);
    const float ballRadius = creatorBall::CellWidth / 2;
    // Positions are ball centres, so half a cell is taken off or added to reach the outer edge.
    // The two extremes come from different rows: column 0 of row 0 on the left, column 10 of row 1
    // on the right.
    const float left = builder.GetSquare(0, 0)->Object().Position().x - ballRadius;
    const float right = builder.GetSquare(1, 10)->Object().Position().x + ballRadius;
    const float leftWall = world.Find("LeftBorder")->Position().x;
    const float rightWall = world.Find("RightBorder")->Position().x;
    EXPECT_LT(leftWall, left);
    EXPECT_GT(rightWall, right);
    EXPECT_GT(camera.WorldToScreen({left, 0}).x, 0);
    EXPECT_LT(camera.WorldToScreen({right, 0}).x, 720);
    // The launcher sits on screen, below the game-over line.
    const engine::Vector2 launcher = camera.WorldToScreen(world.Find("boxCatapult")->Position());
    // Screen y grows downwards, so the larger value is the lower point.
    EXPECT_GT(launcher.y, camera.WorldToScreen(world.Find("GameOverBorder")->Position()).y);
    EXPECT_LT(launcher.y, 1280);
}

// Lays out level 1 as the player sees it and writes the picture to a PNG for a person to look at.
TEST_F(GameSceneBuilderTest, LevelOneIsDrawnWithItsBubbles)
{
    // The renderer is declared outside the inner block, so the world, its physics and the scene
    // renderer that refers to it are destroyed first.
    std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    {
        engine::World drawn;
        auto physics = engine::PhysicsWorld::Attach(drawn);
        engine::SceneRenderer scene(drawn, *renderer);
        drawn.Build([&] { BuildGameScene(drawn, renderer.get()); });
        // 120 steps of a sixtieth of a second give the scene two seconds of game time before the
        // picture is examined.
        for (int i = 0; i < 120; ++i) drawn.Step(1.0 / 60.0);
        const creatorBall& builder = *creatorBall::Instance();
        const Ball* topLeft = builder.GetSquare(0, 0)->Busy();
        // The checks below dereference this ball, so an empty square has to end the test here.
        ASSERT_NE(topLeft, nullptr);
        const auto* picture = topLeft->Object().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->sprite.IsEmpty());

        const std::filesystem::path png = folder / "level1.png";
        ASSERT_TRUE(renderer->SaveScreenshot(png));
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
        // The PNG lives in a temporary folder; setting this variable to a file path keeps a copy.
        // The error_code overload reports a failed copy without throwing, and the result is
        // ignored, so it cannot fail the test.
        if (const char* keep = std::getenv("BUBBLES_KEEP_SCREENSHOT")) {
            std::error_code ignored;
            std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing, ignored);
        }
        // The top-left bubble is drawn in its colour, not the background's.
        const engine::Camera& camera = *engine::Camera::Main(drawn);
        const engine::Vector2 at = camera.WorldToScreen(topLeft->Object().Position());
        const engine::Color pixel = renderer->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        // Yellow is strong in red and green and weak in blue, so the average of red and green must
        // exceed blue. For example, (250, 210, 40) gives 460 > 80, while a bluish (60, 120, 200)
        // gives 180 against 400 and fails.
        EXPECT_GT(static_cast<int>(pixel.r) + pixel.g, 2 * static_cast<int>(pixel.b));  // level 1 opens with yellow
    }
}
