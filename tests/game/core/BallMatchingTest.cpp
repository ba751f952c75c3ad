/*
 * Checks the rules that decide which balls belong together: colour groups that burst, neighbours
 * that touch, and chains that hang from the top wall. Balls are placed by row and column on a
 * BoardStage and settled before a matching method is called. Colour matching reports through the
 * controller's combo count and countOfPreparedToDestroy, while the hanging check works on
 * neighbour lists that must be filled beforehand and on the controller's controlArray. Bursts
 * finish over later frames, so their results are awaited with RunUntil.
 */
#include "game/core/Ball.h"

#include "game/core/ItemKind.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/mainscript.h"

#include "tests/support/BoardStage.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::BoardStage;

// One ball to place before the shot, given by grid position and colour.
struct Laid {
    int row;
    int col;
    ItemColor color;
};

TEST(BallMatchingTest, ARedShotIntoTwoRedsBurstsThreeForFortyFivePointsAndTwoCombos)
{
    BoardStage board;
    board.Place(0, 0, ItemColor::RED);
    board.Place(0, 1, ItemColor::RED);
    Ball& shot = board.Place(0, 2, ItemColor::RED);
    board.Settle();
    mainscript& controller = board.Controller();
    const int before = mainscript::Score;

    shot.AfterStopBall();  // what a settled shot runs: the match, then the power-up step's follow-up

    // Read before any frame runs: both runs have already raised the combo, although the balls are
    // still to be removed.
    EXPECT_EQ(controller.ComboCount(), 2);
    EXPECT_EQ(controller.countOfPreparedToDestroy, 3);
    ASSERT_TRUE(board.RunUntil([&] { return !board.Holds(0, 0) && !board.Holds(0, 1) && !board.Holds(0, 2); }, 1.0));
    // A few more frames give a second award or combo text time to appear before the totals are
    // compared.
    board.stage.Frames(5);
    // 45 fits three balls worth 10, 15 and 20, rising with their place in the burst.
    EXPECT_EQ(mainscript::Score - before, 45);
    EXPECT_EQ(board.comboTexts, std::vector<int>{3});  // the second run takes nothing
}

TEST(BallMatchingTest, GroupsBelowTheThresholdDoNotBurstAndResetTheCombo)
{
    struct Case {
        const char* name;
        std::vector<Laid> board;
        int shotCol;  // in row 0
        ItemColor shotColor;
        bool boost;
        int expectedSize;
        bool bursts;
    };
    // A plain group of two stays, while groups of three or more burst. A boosted shot joins
    // neighbours of other colours and bursts even as a pair: between a red pair and a blue pair it
    // counts 2 + 2 + 1 = 5. A green ball in between cuts the red shot off from the red behind it,
    // which leaves a group of 1.
    const Case cases[] = {
        {"one red touched by a red", {{0, 0, ItemColor::RED}}, 1, ItemColor::RED, false, 2, false},
        {"boosted shot and one ball of another colour", {{0, 0, ItemColor::GREEN}}, 1, ItemColor::RED, true, 2, true},
        {"boosted shot between a red pair and a blue pair",
         {{0, 0, ItemColor::RED}, {0, 1, ItemColor::RED}, {0, 3, ItemColor::BLUE}, {0, 4, ItemColor::BLUE}},
         2, ItemColor::YELLOW, true, 5, true},
        {"a chain of four reds", {{0, 0, ItemColor::RED}, {0, 1, ItemColor::RED}, {1, 0, ItemColor::RED}}, 2,
         ItemColor::RED, false, 4, true},
        {"a different colour in between", {{0, 0, ItemColor::RED}, {0, 1, ItemColor::GREEN}}, 2, ItemColor::RED, false, 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardStage board;
        for (const Laid& laid : c.board) board.Place(laid.row, laid.col, laid.color);
        Ball& shot = board.Place(0, c.shotCol, c.shotColor);
        shot.colorBoost = c.boost;
        board.Settle();
        mainscript& controller = board.Controller();
        // Starting from 4 tells the outcomes apart: a burst gives 5 and a failed match gives 0.
        // Starting from 0, a reset would look like no change.
        controller.SetComboCount(4);
        bool called = false;

        shot.CheckNearestColor([&] { called = true; });

        EXPECT_EQ(controller.countOfPreparedToDestroy, c.expectedSize);
        EXPECT_EQ(controller.ComboCount(), c.bursts ? 5 : 0);
        EXPECT_EQ(called, !c.bursts);  // a burst calls back when its last ball is gone
        // A group that did not burst has already called back, so there is nothing left to wait
        // for; a burst gets up to a second to finish.
        board.RunUntil([&] { return called; }, 1.0);
        EXPECT_TRUE(called);
        EXPECT_EQ(board.Holds(0, c.shotCol), !c.bursts);
    }
}

TEST(BallMatchingTest, RotationExtraAndBreakableBallsNeverJoinAColourGroup)
{
    const ItemTypes types[] = {ItemTypes::Rotation, ItemTypes::Extra, ItemTypes::Breakable};
    for (const ItemTypes type : types) {
        SCOPED_TRACE(static_cast<int>(type));
        BoardStage board;
        // The kind is red like the shot, so the type alone can keep these balls out of the group.
        ItemKind odd("odd", ItemColor::RED, type);
        board.Place(0, 0, ItemColor::RED, &odd);
        board.Place(0, 1, ItemColor::RED, &odd);
        Ball& shot = board.Place(0, 2, ItemColor::RED);
        board.Settle();

        shot.CheckNearestColor({});

        // The count of 1 is the shot itself.
        EXPECT_EQ(board.Controller().countOfPreparedToDestroy, 1);
        EXPECT_EQ(board.Controller().ComboCount(), 0);
    }
}

TEST(BallMatchingTest, NeighboursAreTheTouchingBallsEachOnce)
{
    BoardStage board;
    Ball& centre = board.Place(2, 4, ItemColor::RED);
    // Rows are staggered. A ball in row 2, column 4 touches columns 3 and 4 in the rows above and
    // below, not columns 4 and 5, besides its two neighbours in its own row.
    const std::vector<std::pair<int, int>> touching{{2, 3}, {2, 5}, {1, 3}, {1, 4}, {3, 3}, {3, 4}};
    std::vector<const Ball*> expected;
    for (const auto& [row, col] : touching) expected.push_back(&board.Place(row, col, ItemColor::GREEN));
    board.Place(0, 4, ItemColor::GREEN);  // two rows up: not touching
    board.Place(2, 6, ItemColor::GREEN);  // two columns over
    board.Settle();

    centre.ConnectNearBalls();

    std::vector<const Ball*> found;
    for (const auto& handle : centre.nearBalls) found.push_back(handle.Get());
    // Both lists are sorted by address because the order of neighbours does not matter. A
    // neighbour listed twice would still make the lists differ.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST(BallMatchingTest, ABallHangsWithinHalfAUnitOfTheTopWall)
{
    struct Case {
        float below;
        bool hangs;
    };
    // The limit of 0.5 is inclusive: a ball exactly that far below the wall hangs, and at 0.51 it
    // floats.
    const Case cases[] = {{0.5f, true}, {0.2f, true}, {0.51f, false}, {2.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        BoardStage board;
        Ball& ball = board.Place(4, 4, ItemColor::RED);
        board.Settle();
        mainscript& controller = board.Controller();
        engine::SceneObject* top = controller.TopBorder.Get();
        ASSERT_NE(top, nullptr);
        // Moves the wall instead of the ball, so the ball keeps its cell and the distance is
        // exactly the one in the table.
        top->SetPosition({top->Position().x, ball.Object().Position().y + c.below});
        // Balls recorded here count as hanging already, so the list is emptied to let the wall
        // distance alone decide.
        controller.controlArray.clear();
        ball.ConnectNearBalls();
        std::vector<engine::ComponentHandle<Ball>> group;

        EXPECT_EQ(ball.CheckNearestBall(group), c.hangs);
        EXPECT_EQ(group.empty(), c.hangs);  // a floating ball stays listed for the sweep
    }
}

TEST(BallMatchingTest, AChainToAHangingBallHoldsTheWholeGroup)
{
    BoardStage board;
    // The four balls form one touching chain from row 3 up to row 0. Their colours all differ,
    // which shows that hanging depends on contact and not on colour.
    Ball& low = board.Place(3, 4, ItemColor::RED);
    board.Place(2, 4, ItemColor::GREEN);
    board.Place(1, 4, ItemColor::BLUE);
    Ball& top = board.Place(0, 4, ItemColor::VIOLET);
    board.Settle();
    mainscript& controller = board.Controller();
    // The walk goes from ball to ball, so the neighbour lists of the whole board are needed, not
    // just that of the lowest ball.
    board.Controller().ConnectNearBallsGlobal();
    controller.controlArray.clear();
    std::vector<engine::ComponentHandle<Ball>> group;

    EXPECT_TRUE(low.CheckNearestBall(group));
    EXPECT_TRUE(group.empty());
    // The lowest ball is recorded as held once the chain reaches the top. The top ball, where the
    // chain ends, is not added.
    const auto& hanging = controller.controlArray;
    EXPECT_NE(std::find(hanging.begin(), hanging.end(), engine::ComponentHandle<Ball>(&low)), hanging.end());
    EXPECT_EQ(std::find(hanging.begin(), hanging.end(), engine::ComponentHandle<Ball>(&top)), hanging.end());
}

TEST(BallMatchingTest, AFallingBallDriftsByAWholeNumberFromMinusTwoToOne)
{
    std::set<int> drifts;
    // One fall per seed; together the 24 fixed seeds must produce all four drifts, and the result
    // is the same on each run.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        BoardStage board;
        Ball& ball = board.Place(2, 4, ItemColor::RED);
        board.Settle();
        // Seeded after the board has settled, so the drift is drawn from this seed and not from
        // whatever placing the ball used up.
        engine::Random::Seed(seed);

        ball.StartFall();
        ball.StartFall();  // once per ball
        board.stage.Frames(1);

        EXPECT_TRUE(ball.falling);
        EXPECT_EQ(ball.Object().Layer(), Ball::FallingLayer);
        EXPECT_EQ(ball.Object().Parent(), nullptr);
        EXPECT_TRUE(ball.Object().CompareTag("Destroy"));
        EXPECT_FALSE(board.Holds(2, 4));
        const engine::Rigidbody2D* body = ball.Body();
        ASSERT_NE(body, nullptr);
        const float vx = body->Velocity().x;
        // Checked before the conversion to int, since rounding would hide a fractional drift.
        EXPECT_FLOAT_EQ(vx, std::round(vx));
        drifts.insert(static_cast<int>(std::round(vx)));
    }
    EXPECT_EQ(drifts, (std::set<int>{-2, -1, 0, 1}));
}

} // namespace
