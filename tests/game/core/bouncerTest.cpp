/*
 * Checks how a bouncer moves a launcher ball to a slot or into the catapult, depending on the game
 * state. Square::waitForAnim is the shared flag that is up during an animated hop and must be down
 * again when it ends.
 */
#include "game/core/bouncer.h"

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/Square.h"
#include "game/core/mainscript.h"

#include "tests/support/BallStage.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

const std::string Level =
    "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 2\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
    "1 2 1 2 1 9 1 2 1 2 1\n";

// While playing, the hop takes several frames and raises the flag; in the win sequence the ball is
// there within 2 frames and the flag stays down. When blocked, the ball must not arrive even after
// 20 frames.
TEST(bouncerTest, MovesToASlotOnlyWhilePlayingOrAtOnceInTheWinSequence)
{
    struct Case {
        GameState state;
        bool moves;
        int frames;  // until it is there
    };
    const Case cases[] = {
        {GameState::Playing, true, 20},
        {GameState::WinProccess, true, 2},
        {GameState::BlockedGame, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        testing_support::BallStage stage;
        stage.Start(Level);
        Ball& ball = stage.Launcher({-2.6f, -6.4f});
        stage.Frames(1);
        GameEvent::SetGameStatus(c.state);
        auto* mover = ball.Object().GetComponent<bouncer>();
        ASSERT_NE(mover, nullptr);
        const engine::Vector3 slot{-1.6f, -6.2f, 0};
        mover->bounceTo(slot);
        EXPECT_EQ(Square::waitForAnim, c.state == GameState::Playing);
        stage.Frames(c.frames);
        const engine::Vector2 at = ball.Object().Position();
        // Compared with the expected value so that one line covers both outcomes: a ball that did
        // not move is still 1 unit away in x.
        EXPECT_EQ(std::abs(at.x - slot.x) < 1e-3f && std::abs(at.y - slot.y) < 1e-3f, c.moves);
        EXPECT_FALSE(Square::waitForAnim);
    }
}

TEST(bouncerTest, TheHopIntoTheCatapultEndsWithTheBallReadyToShoot)
{
    testing_support::BallStage stage;
    stage.Start(Level);
    Ball& ball = stage.Launcher({-1.6f, -6.2f});
    stage.Frames(1);
    // Cleared first, so that true at the end can only come from the hop.
    ball.newBall = false;
    ball.Object().GetComponent<bouncer>()->bounceToCatapult();
    EXPECT_TRUE(Square::waitForAnim);
    stage.Frames(20);
    const engine::Vector2 catapult = stage.Controller().boxCatapults->Object().Position();
    EXPECT_NEAR(ball.Object().Position().x, catapult.x, 1e-3);
    EXPECT_NEAR(ball.Object().Position().y, catapult.y, 1e-3);
    EXPECT_TRUE(ball.newBall);
    EXPECT_FALSE(Square::waitForAnim);
}

} // namespace
