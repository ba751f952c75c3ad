#include "game/core/DrawLine.h"

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"
#include "game/core/mainscript.h"

#include "tests/support/BallStage.h"
#include "tests/support/TempFolder.h"

#include "engine/draw/Camera.h"
#include "engine/draw/SceneRenderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using engine::Vector2;

// Three rows with a gap in the middle (the top wall is in reach straight up) on a rescue level
// whose pet in the corner keeps the goal open.
const std::string Board = "9 2 1 0 0 0 0 0 1 2 1\n2 1 2 0 0 0 0 0 2 1 2\n3 3 0 0 0 0 0 0 0 3 3\n";
const std::string RescueLevel = "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n" + Board;

class DrawLineTest : public testing::Test {
protected:
    void SetUp() override
    {
        stage.Start(RescueLevel);
        stage.Frames(60);  // the first scroll of the grid
        ASSERT_NE(DrawLine::Instance(), nullptr);
    }
    DrawLine& Line()
    {
        DrawLine* line = DrawLine::Instance();
        if (!line) std::abort();  // the scene always has one (checked in SetUp)
        return *line;
    }
    mainscript& Controller() { return stage.Controller(); }
    static Vector2 Unit(Vector2 v) { return v * (1 / v.Length()); }

    testing_support::BallStage stage;
};

TEST_F(DrawLineTest, TheReboundTurnsAwayFromTheWallThatWasHitWhateverRayRanBefore)
{
    struct Case {
        const char* name;
        Vector2 aim;
        Vector2 before;  // computed just before, leaving its points behind
        float wallSide;
    };
    const Case cases[] = {
        {"left after right", {-3.8f, -2.0f}, {3.8f, -2.0f}, -1},
        {"left after left", {-3.8f, -1.0f}, {-3.8f, -2.0f}, -1},
        {"right after left", {3.8f, -2.0f}, {-3.8f, -2.0f}, 1},
        {"right after straight up", {3.8f, -1.0f}, {0, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line().Draw(c.before, 0);
        Line().Draw(c.aim, 0);
        const auto& points = Line().RayWaypoints(0);
        const Vector2 d = Unit(c.aim - points[0]);
        EXPECT_GT(points[1].x * c.wallSide, 3.5f);  // the contact lies on that wall
        EXPECT_NEAR(Controller().collidingPoints[0].x, points[1].x, 1e-5);
        EXPECT_NEAR(Controller().collidingPoints[0].y, points[1].y, 1e-5);
        const Vector2 rebound = Unit(points[2] - points[1]);
        EXPECT_NEAR(rebound.x, -d.x, 1e-3);  // a mirror image off a vertical wall
        EXPECT_NEAR(rebound.y, d.y, 1e-3);
    }
}

TEST_F(DrawLineTest, ABankShotFliesToTheBallTheLinePredicted)
{
    const Vector2 aim{-3.8f, -2.0f};
    Line().Draw(aim, 0);
    ASSERT_TRUE(Controller().touchTheBorder[0]);
    const Ball* predicted = Controller().ballOnLine[0].Get();
    ASSERT_NE(predicted, nullptr);
    const Square* predictedCell = predicted->square.Get();
    ASSERT_NE(predictedCell, nullptr);
    EXPECT_LT(Controller().collidingPoints[0].x, -3.5f);

    Ball& shot = stage.Launcher();
    stage.Frames(1);
    ASSERT_TRUE(shot.TryShootAt(aim));
    stage.Frames(200);
    const Square* settled = shot.square.Get();
    ASSERT_NE(settled, nullptr);
    bool besidePredicted = false;
    for (const Square* near : stage.Builder().GetSquaresAround(*predictedCell, 1)) besidePredicted |= near == settled;
    EXPECT_TRUE(besidePredicted) << "settled at " << settled->row << ',' << settled->col << ", predicted "
                                 << predictedCell->row << ',' << predictedCell->col;
}

TEST_F(DrawLineTest, APressAimsAndItsReleaseFiresByTheLineOfTheReleasePoint)
{
    engine::Input input;
    Ball::pointerSource = {.input = &input};
    Ball& shot = stage.Launcher();
    stage.Frames(1);
    const engine::Camera* camera = engine::Camera::Main(stage.World());
    ASSERT_NE(camera, nullptr);
    const auto frame = [&] {
        input.BeginFrame();
        input.HandleEvents();
        stage.Frames(1);
    };
    input.InjectPointerDown(camera->WorldToScreen({0, 3}));
    frame();
    EXPECT_TRUE(Line().draw);
    EXPECT_FALSE(shot.IsFlying());
    // Moved to a bank shot and let go there: the shot takes the prediction of that point.
    const engine::Vector2 release = camera->WorldToScreen({-3.8f, -2.0f});
    input.InjectPointerMove(release);
    input.InjectPointerUp(release);
    frame();
    EXPECT_FALSE(Line().draw);
    ASSERT_TRUE(shot.IsFlying());
    EXPECT_TRUE(shot.touchTheBorder);
    ASSERT_NE(Controller().ballOnLine[0].Get(), nullptr);
    EXPECT_EQ(shot._targetBall.Get(), Controller().ballOnLine[0].Get());
    Ball::pointerSource = {};
}

TEST_F(DrawLineTest, EveryComputationStartsFromClearedRecords)
{
    // A bank shot onto a ball, then a shot to the top wall, then one straight onto a ball: no
    // record of an earlier computation survives into a later one.
    Line().Draw({-3.8f, -2.0f}, 0);
    ASSERT_TRUE(Controller().touchTheBorder[0]);
    ASSERT_NE(Controller().ballOnLine[0].Get(), nullptr);

    Line().Draw({0, 3}, 0);
    EXPECT_FALSE(Controller().touchTheBorder[0]);
    EXPECT_EQ(Controller().ballOnLine[0].Get(), nullptr);
    ASSERT_NE(Controller().reverseMesh[0].Get(), nullptr);

    const Vector2 ballAt = stage.Cell(2, 1)->Object().Position();
    Line().Draw(ballAt, 0);
    EXPECT_FALSE(Controller().touchTheBorder[0]);
    EXPECT_EQ(Controller().reverseMesh[0].Get(), nullptr);
    EXPECT_NE(Controller().ballOnLine[0].Get(), nullptr);
    EXPECT_NEAR(Controller().collidingPoints[0].x, Line().RayWaypoints(0)[0].x, 1e-5);

    // Below the lowest aim the records stay as they were.
    Line().Draw({0, Controller().lowerLineAngle - 1}, 0);
    EXPECT_NE(Controller().ballOnLine[0].Get(), nullptr);
}

TEST_F(DrawLineTest, TheTopCellIsReservedFromTheWallContactAndNeverTwice)
{
    Line().Draw({-3.8f, -2.0f}, 0);  // leaves its first contact on the left wall
    Line().Draw({0, 3}, 0);
    const Square* reserved = Controller().reverseMesh[0].Get();
    ASSERT_NE(reserved, nullptr);
    EXPECT_EQ(reserved->Busy(), nullptr);
    EXPECT_EQ(reserved->row, 0);  // right under the contact, not near the left wall
    EXPECT_LT(std::abs(reserved->Object().Position().x), 0.5f);

    // A second ray along the same line takes the next free cell, never the same one.
    const Vector2 contact = Line().RayWaypoints(0)[1];
    Line().GetReversSquare(contact, Line().RayWaypoints(0)[0], 1);
    const Square* second = Controller().reverseMesh[1].Get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, reserved);
    EXPECT_EQ(second->Busy(), nullptr);
}

TEST_F(DrawLineTest, DotsFollowTheContactAndTheContinuation)
{
    Line().Draw({-3.8f, -2.0f}, 0);
    const auto& points = Line().RayWaypoints(0);
    // The first segment ends at the wall; every placed dot lies on it.
    for (const engine::ObjectHandle& handle : Line().FirstSegment(0)) {
        const engine::SceneObject* dot = handle.Get();
        if (!dot) {
            ADD_FAILURE() << "a dot is missing";
            continue;
        }
        const Vector2 at = dot->Position();
        const float cross = (at.x - points[0].x) * (points[1].y - points[0].y) - (at.y - points[0].y) * (points[1].x - points[0].x);
        EXPECT_NEAR(cross, 0, 1e-3);
    }
    // Without the aim boost the continuation shows 3 dots, 0.5 apart from the contact.
    const auto& continuation = Line().Continuation(0);
    const engine::SceneObject* third = continuation[2].Get();
    const engine::SceneObject* fourth = continuation[3].Get();
    ASSERT_TRUE(third && fourth);
    EXPECT_NEAR(engine::Distance(third->Position(), points[1]), 1.0f, 1e-3);
    const auto* hidden = fourth->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsEnabled());
}

// The drawn scene with the line after a bounce off the left wall; the picture goes to a PNG for
// a person to look at (BUBBLES_KEEP_SCREENSHOT names a copy).
TEST(DrawLineDrawnTest, TheLineAfterAWallBounceIsDrawn)
{
    std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    testing_support::BallStage stage;
    Square::slotsEnabled = true;  // the launcher loads its balls as in play
    stage.Start(RescueLevel, renderer.get());
    engine::SceneRenderer scene(stage.World(), *renderer);
    stage.Frames(60);
    DrawLine* line = DrawLine::Instance();
    ASSERT_NE(line, nullptr);
    line->draw = true;
    line->Draw({-3.8f, -2.0f}, 0);
    stage.Frames(1);
    ASSERT_TRUE(stage.Controller().touchTheBorder[0]);

    testing_support::TempFolder folder;
    const std::filesystem::path png = folder.Path() / "aiming-line.png";
    ASSERT_TRUE(renderer->SaveScreenshot(png));
    if (const char* keep = std::getenv("BUBBLES_KEEP_SCREENSHOT")) {
        std::error_code ignored;
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing, ignored);
    }
    // The continuation's first dot sits on the wall contact, in the loaded ball's colour.
    const engine::Camera* camera = engine::Camera::Main(stage.World());
    ASSERT_NE(camera, nullptr);
    const engine::SceneObject* dot = line->FirstSegment(0)[3].Get();
    ASSERT_NE(dot, nullptr);
    const engine::Vector2 at = camera->WorldToScreen(dot->Position());
    const engine::Color pixel = renderer->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(static_cast<int>(pixel.r) + pixel.g + pixel.b, 300);  // a bright dot over the dark sky
}

} // namespace
