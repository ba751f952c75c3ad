/*
 * Checks how the launcher cells load a ball and let it go. Some tests run whole frames with slots
 * enabled, so the cells load by themselves; others turn Square::slotsEnabled off and call UnBusy
 * to fill a slot or InBusy to release one. The outcome depends on static state as well as on the
 * cell: the game status, the move limit, the boost flag and Square::waitForAnim, so these must be
 * set before the call under test.
 */
#include "game/core/BoxAction.h"

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/mainscript.h"

#include "tests/support/BallStage.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string Level =
    "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
    "1 2 1 2 1 9 1 2 1 2 1\n"
    "2 1 2 1 2 1 2 1 2 1 2\n";

// Three tests set the static Square::slotsEnabled to false and do not restore it, so SetUp turns
// it on again before the level starts.
class BoxActionTest : public testing::Test {
protected:
    void SetUp() override
    {
        Square::slotsEnabled = true;
        BoxFirst::ExtraSwitchBallsBoost = false;
        stage.Start(Level);
    }
    void TearDown() override { BoxFirst::ExtraSwitchBallsBoost = false; }

    // Aborts on a missing cell because the returned reference cannot be null, and gtest's ASSERT
    // macros work only in functions returning void.
    Square& Slot(const char* name)
    {
        engine::SceneObject* object = stage.World().Find(name);
        Square* cell = object ? object->GetComponent<Square>() : nullptr;
        if (!cell) std::abort();
        return *cell;
    }

    testing_support::BallStage stage;
};

TEST_F(BoxActionTest, EachLauncherCellGetsItsSlotBehaviour)
{
    EXPECT_NE(dynamic_cast<BoxCatapult*>(Slot("boxCatapult").SlotBehaviour()), nullptr);
    EXPECT_NE(dynamic_cast<BoxSecond*>(Slot("boxSecond").SlotBehaviour()), nullptr);
    EXPECT_NE(dynamic_cast<BoxFirst*>(Slot("boxFirst").SlotBehaviour()), nullptr);
    // An ordinary grid cell has no slot behaviour, so callers must expect null from SlotBehaviour.
    EXPECT_EQ(stage.Cell(0, 0)->SlotBehaviour(), nullptr);
}

TEST_F(BoxActionTest, TheLauncherRefillsAfterAShot)
{
    stage.Frames(40);
    Ball* loaded = Slot("boxCatapult").Busy();
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(Slot("boxSecond").Busy(), nullptr);
    EXPECT_EQ(stage.Controller().lauchingBall.Get(), loaded);
    // The handle identifies the shot ball later on, when the ball itself may be gone and its
    // pointer no longer usable.
    const engine::ObjectHandle shot = loaded->Object().Handle();
    ASSERT_TRUE(loaded->TryShootAt({0, 3}));
    stage.Frames(200);
    // Turning the play back on after a shot belongs to the match sequence, not run here.
    GameEvent::SetGameStatus(GameState::Playing);
    stage.Frames(40);
    Ball* reloaded = Slot("boxCatapult").Busy();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded->Object().Handle(), shot);
    EXPECT_FALSE(reloaded->IsFlying());
    EXPECT_EQ(stage.Controller().lauchingBall.Get(), reloaded);
    EXPECT_NE(Slot("boxSecond").Busy(), nullptr);
}

TEST_F(BoxActionTest, SlotsFillOnlyWithEnoughMovesForTheState)
{
    struct Case {
        const char* slot;
        bool boost;
        GameState state;
        float moves;
        bool fills;
    };
    // The moves needed depend on slot and state. While Playing, boxSecond stays empty with 1 move
    // and fills with 2, and boxFirst needs 3 and the boost. In WinProccess a single move is enough
    // for either, while PrePlayBanner fills boxSecond with 1 but leaves boxFirst empty even with
    // 5.
    const Case cases[] = {
        {"boxSecond", false, GameState::Playing, 1, false},
        {"boxSecond", false, GameState::Playing, 2, true},
        {"boxSecond", false, GameState::WaitForTarget2, 2, true},
        {"boxSecond", false, GameState::WinProccess, 1, true},
        {"boxSecond", false, GameState::PrePlayBanner, 1, true},
        {"boxSecond", false, GameState::WinProccess, 0, false},
        {"boxSecond", false, GameState::BlockedGame, 9, false},
        {"boxFirst", false, GameState::Playing, 9, false},
        {"boxFirst", true, GameState::Playing, 2, false},
        {"boxFirst", true, GameState::Playing, 3, true},
        {"boxFirst", true, GameState::WinProccess, 1, true},
        {"boxFirst", true, GameState::PrePlayBanner, 5, false},
    };
    Square::slotsEnabled = false;  // each case drives one slot by hand
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " moves " + std::to_string(c.moves));
        Square& cell = Slot(c.slot);
        // All cases share one stage, so a ball left by an earlier case would make a slot that
        // refuses to fill look filled.
        cell.busy = {};
        BoxFirst::ExtraSwitchBallsBoost = c.boost;
        GameEvent::SetGameStatus(c.state);
        LevelData::SetLimitAmount(c.moves);
        cell.SlotBehaviour()->UnBusy();
        Ball* made = cell.Busy();
        EXPECT_EQ(made != nullptr, c.fills);
        if (made) {
            EXPECT_TRUE(made->NotSorting);
            EXPECT_NEAR(made->Object().Position().x, cell.Object().Position().x, 1e-4);
        }
    }
}

TEST_F(BoxActionTest, NothingRefillsWhileTheSwapMoves)
{
    // The flag goes up before this test runs a frame. After 20 frames both slots are still empty,
    // and once it is lowered the catapult loads within 40.
    Square::waitForAnim = true;
    stage.Frames(20);
    EXPECT_EQ(Slot("boxCatapult").Busy(), nullptr);
    EXPECT_EQ(Slot("boxSecond").Busy(), nullptr);
    Square::waitForAnim = false;
    stage.Frames(40);
    EXPECT_NE(Slot("boxCatapult").Busy(), nullptr);
}

TEST_F(BoxActionTest, TheCatapultLetsGoOnlyOfAShotBall)
{
    stage.Frames(40);
    Square& catapult = Slot("boxCatapult");
    Ball* loaded = catapult.Busy();
    ASSERT_NE(loaded, nullptr);
    Square::slotsEnabled = false;
    // Distance alone does not free the catapult: the first InBusy keeps the ball although it is
    // far away, and the second releases it from the same place because setTarget is now true.
    loaded->Object().SetPosition({3, -6});  // carried away, as by a swap
    catapult.SlotBehaviour()->InBusy();
    EXPECT_EQ(catapult.Busy(), loaded);
    loaded->setTarget = true;
    catapult.SlotBehaviour()->InBusy();
    EXPECT_EQ(catapult.Busy(), nullptr);
}

TEST_F(BoxActionTest, TheNextSlotsLetGoOfABallThatLeftThem)
{
    struct Case {
        const char* slot;
        float moved;
        bool kept;
    };
    // Each pair brackets the slot's release distance: boxSecond still holds a ball 0.8 away and
    // drops it at 1.0, while boxFirst holds at 1.9 and drops at 2.1.
    const Case cases[] = {{"boxSecond", 0.8f, true}, {"boxSecond", 1.0f, false}, {"boxFirst", 1.9f, true}, {"boxFirst", 2.1f, false}};
    Square::slotsEnabled = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " moved " + std::to_string(c.moved));
        Square& cell = Slot(c.slot);
        Ball& ball = stage.Launcher(cell.Object().Position() + engine::Vector2{c.moved, 0});
        // Writing the field directly gives the slot a ball that already stands off its position,
        // so the distance decides the result.
        cell.busy = &ball;
        cell.SlotBehaviour()->InBusy();
        EXPECT_EQ(cell.Busy() == &ball, c.kept);
    }
}

} // namespace
