/*
 * Covers recolouring of a ball through its ColorManager and the removal of balls that have dropped
 * out of play. Recolouring is checked on the ball itself, since the manager changes the ball's
 * kind, original colour and destroyed flag as well as its own BallType. Removal happens while
 * frames run, so that test only places the ball and steps the stage.
 */
#include "game/core/ColorManager.h"

#include "game/core/Ball.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"

#include "tests/support/BallStage.h"
#include "tests/support/LogCapture.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

const std::string Level =
    "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 2\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
    "1 2 1 2 1 9 1 2 1 2 1\n";

TEST(ColorManagerTest, SetColorGivesTheSimpleKindAndMakesItTheOriginal)
{
    testing_support::BallStage stage;
    stage.Start(Level);
    Ball* ball = stage.Cell(0, 0)->Busy();
    ASSERT_NE(ball, nullptr);
    auto* colours = ball->Object().GetComponent<ColorManager>();
    ASSERT_NE(colours, nullptr);
    // Capture starts after the level has loaded, so messages from setting up the board cannot
    // satisfy the check.
    testing_support::LogCapture log;
    colours->SetColor(ItemColor::GREEN);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"Replace color GREEN"}));
    EXPECT_EQ(ball->itemKind().color, ItemColor::GREEN);
    EXPECT_EQ(ball->itemKind().itemType, ItemTypes::Simple);
    EXPECT_EQ(ball->originalColor, ItemColor::GREEN);
    EXPECT_EQ(colours->BallType, ItemColor::GREEN);
}

TEST(ColorManagerTest, ARandomColourComesFromTheLevelAndLeavesTheBallWhole)
{
    testing_support::BallStage stage;
    stage.Start(Level);
    Ball* ball = stage.Cell(0, 1)->Busy();
    ASSERT_NE(ball, nullptr);
    // Marked destroyed first, so that the false below shows the recolouring cleared the flag.
    ball->SetDestroyed(true);
    ball->Object().GetComponent<ColorManager>()->ChangeRandomColor();
    EXPECT_FALSE(ball->Destroyed());
    const ItemColor drawn = ball->itemKind().color;
    // The draw is random, so either of the two colours is accepted.
    EXPECT_TRUE(drawn == ItemColor::BLUE || drawn == ItemColor::GREEN) << static_cast<int>(drawn);
    EXPECT_EQ(ball->itemKind().itemType, ItemTypes::Simple);
}

TEST(ColorManagerTest, AParentlessBallFarBelowIsRemoved)
{
    struct Case {
        float y;
        bool parentless;
        bool removed;
    };
    // Both conditions are needed: at -17 a ball goes only without a parent, and at -15 it stays
    // even without one.
    const Case cases[] = {{-17, true, true}, {-15, true, false}, {-17, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        testing_support::BallStage stage;
        stage.Start(Level);
        Ball* ball = stage.Cell(0, 2)->Busy();
        ASSERT_NE(ball, nullptr);
        if (c.parentless) ball->Object().SetParent(nullptr);
        ball->Object().SetPosition({0, c.y});
        // The handle turns false once its object is gone, whereas the ball pointer must not be
        // used after the frames.
        const engine::ObjectHandle held = ball->Object().Handle();
        stage.Frames(2);
        EXPECT_EQ(!held, c.removed);
    }
}

} // namespace
