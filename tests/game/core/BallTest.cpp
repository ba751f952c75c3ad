/*
 * Drives single balls through aiming, flight, stopping, snapping and destruction on a small level,
 * and ends with a scripted shot whose board is compared as text. The fixture starts the level and
 * lets the grid scroll in before a test begins. A test then fires through TryShootAt, or uses
 * Flying to write the flight state by hand when the launch rules are not its subject. Firing fills
 * the controller's newBall2 and moves the game status away from Playing; both must be clear again
 * before another ball can shoot.
 */
#include "game/core/Ball.h"

#include "game/core/GameEvent.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"
#include "game/core/mainscript.h"

#include "tests/support/BallStage.h"

#include "engine/draw/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Three full rows (blue/green with a pet to rescue, green/blue, red) on a rescue level; the
// rest of the board empty.
const std::string SmallLevel =
    "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
    "1 2 1 2 1 9 1 2 1 2 1\n"
    "2 1 2 1 2 1 2 1 2 1 2\n"
    "3 3 3 3 3 3 3 3 3 3 3\n";

class BallTest : public testing::Test {
protected:
    void SetUp() override
    {
        stage.Start(SmallLevel);
        stage.Frames(60);  // the first scroll of the grid
    }

    // A launcher ball set flying towards a far target with the given velocity, as the launch
    // leaves it, without the launch force.
    Ball& Flying(engine::Vector2 at, engine::Vector2 velocity, engine::Vector3 aim)
    {
        Ball& ball = stage.Launcher(at);
        // The new ball goes through one frame before its flight state is written by hand.
        stage.Frames(1);
        ball.target = aim;
        ball.setTarget = true;
        ball._launched = true;
        if (engine::Rigidbody2D* body = ball.Body()) body->SetVelocity(velocity);
        return ball;
    }
    // Gives zero when the ball has no body, so a sign check simply fails instead of following a
    // null pointer.
    static engine::Vector2 Velocity(const Ball& ball)
    {
        const engine::Rigidbody2D* body = ball.Body();
        return body ? body->Velocity() : engine::Vector2{};
    }
    // Reports a missing or occupied cell but still returns it, because a fatal gtest assertion
    // cannot be used in a function that returns a value. Callers have to test for null before
    // using the result.
    Square* FreeCell(int row, int col)
    {
        Square* cell = stage.Cell(row, col);
        EXPECT_NE(cell, nullptr);
        EXPECT_EQ(cell ? cell->Busy() : nullptr, nullptr);
        return cell;
    }

    // A table test runs its cases on this one board, so each case has to remove or replace what it
    // used.
    testing_support::BallStage stage;
};

TEST_F(BallTest, TheShotTestFiresOnlyForAimPointsInsideTheField)
{
    struct Case {
        engine::Vector2 aim;
        bool fires;
    };
    // Both limits are exclusive: 5.9 fires and 6 does not, and an aim at exactly -2.5 is refused.
    const Case cases[] = {
        {{1, 3}, true},
        {{-2, 5.9f}, true},
        {{0, 6}, false},      // at the top line
        {{0, 7}, false},
        {{0, -2.5f}, false},  // at the lowest aim line
        {{3, -3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.aim.x) + "," + std::to_string(c.aim.y));
        // A case that fired leaves the game blocked and its ball in newBall2. Without these two
        // resets the next case would be refused whatever its aim.
        GameEvent::SetGameStatus(GameState::Playing);
        stage.Controller().newBall2 = {};
        Ball& ball = stage.Launcher();
        stage.Frames(1);
        EXPECT_EQ(ball.TryShootAt(c.aim), c.fires);
        EXPECT_EQ(ball.IsFlying(), c.fires);
        EXPECT_EQ(static_cast<bool>(stage.Controller().newBall2), c.fires);
        stage.World().Destroy(&ball.Object());
        stage.Frames(1);
    }
}

TEST_F(BallTest, ShotsWaitForPlayAndForTheShotInFlight)
{
    Ball& ball = stage.Launcher();
    stage.Frames(1);
    GameEvent::SetGameStatus(GameState::WaitForPopup);
    EXPECT_FALSE(ball.TryShootAt({0, 3}));
    GameEvent::SetGameStatus(GameState::Playing);
    // StopControl is static and would outlast this ball, so it is switched back before the shot
    // that must succeed.
    mainscript::StopControl = true;
    EXPECT_FALSE(ball.TryShootAt({0, 3}));
    mainscript::StopControl = false;
    // The same ball and aim as in the refusals above, so those came from the status and the flag
    // alone.
    EXPECT_TRUE(ball.TryShootAt({0, 3}));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::BlockedGame);
    // The shot has blocked the game. Setting it back to Playing leaves the shot in flight as the
    // one reason to refuse the next ball.
    GameEvent::SetGameStatus(GameState::Playing);
    Ball& next = stage.Launcher({-1.6f, -6.2f});
    stage.Frames(1);
    EXPECT_FALSE(next.TryShootAt({0, 3}));  // the first shot is still under way
}

TEST_F(BallTest, ALeftButtonReleaseOutsideTheInterfaceShoots)
{
    engine::Input input;
    Ball::pointerSource = {.input = &input};
    Ball& ball = stage.Launcher();
    stage.Frames(1);
    // The pointer works in screen coordinates, so the aim is converted through the main camera.
    // The ball has to convert it back, which the negative target x confirms.
    const engine::Camera& camera = *engine::Camera::Main(stage.World());
    const engine::Vector2 screen = camera.WorldToScreen({-1, 3});
    input.InjectPointerDown(screen);
    input.InjectPointerUp(screen);
    // The injected press and release have to be processed by the input before the stage frame in
    // which the ball reacts to them.
    input.BeginFrame();
    input.HandleEvents();
    stage.Frames(1);
    EXPECT_TRUE(ball.IsFlying());
    EXPECT_LT(ball.target.x, 0);
}

TEST_F(BallTest, FlightSpeedIsKeptWithinItsLimits)
{
    struct Case {
        engine::Vector2 velocity;
        engine::Vector2 expected;
    };
    // Speed is held between 15 and 20 along the direction of flight. (-9, 12) has length 15 and
    // stays as it is. (15, 1.2) is about 15.05 long and so within range, but its climb is raised
    // by 0.5 to 1.7. A ball at rest has no direction to scale and stays at rest.
    const Case cases[] = {
        {{0, 12}, {0, 15}},     // too slow: brought back to 15
        {{15, 1.2f}, {15, 1.7f}},  // climbing too flat: lifted
        {{0, 30}, {0, 20}},
        {{-9, 12}, {-9, 12}},
        {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.velocity.x) + "," + std::to_string(c.velocity.y));
        Ball& ball = Flying({0, -4}, c.velocity, {0, 100});
        stage.Frames(1);
        EXPECT_NEAR(Velocity(ball).x, c.expected.x, 1e-3);
        EXPECT_NEAR(Velocity(ball).y, c.expected.y, 1e-3);
        stage.World().Destroy(&ball.Object());
        stage.Frames(1);
    }
}

TEST_F(BallTest, SideBordersBounceOnlyAShotHeadingIntoThem)
{
    const float left = stage.Controller().leftBorder;
    const float right = stage.Controller().rightBorder;
    struct Case {
        const char* name;
        float x;
        float aimX;
        float velocityX;
        bool bounces;
    };
    // A shot that has just bounced can still be past the border on the next frame. Turning it by
    // position alone would send it back into the wall, so the direction decides as well.
    const Case cases[] = {
        {"past the left border moving right", left - 0.1f, 2, 8, false},
        {"past the left border moving left", left - 0.1f, -2, -8, true},
        {"past the right border moving right", right + 0.1f, 2, 8, true},
        {"inside the field", 0, -2, -8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // (8, 13) is about 15.3 long, inside the speed limits, so a change of sign can come only
        // from the border.
        Ball& ball = Flying({c.x, -4}, {c.velocityX, 13}, {c.aimX, 100});
        stage.Frames(1);
        // The product is negative just when the sign has flipped: -8 turned into 8 gives -64. The
        // target must be mirrored along with the velocity.
        EXPECT_EQ(Velocity(ball).x * c.velocityX < 0, c.bounces);
        EXPECT_EQ(ball.target.x * c.aimX < 0, c.bounces);
        stage.World().Destroy(&ball.Object());
        stage.Frames(1);
    }
}

TEST_F(BallTest, AmongFreeCellsTheHighestWinsAndATieGoesToTheLastOffered)
{
    struct Offer {
        int row;
        int col;
    };
    struct Case {
        const char* name;
        std::vector<Offer> offers;
        Offer chosen;
    };
    // A smaller row number is higher on the board, so row 5 beats row 6 in either order. At equal
    // height the later offer replaces the earlier one.
    const Case cases[] = {
        {"equal height: the last", {{6, 3}, {6, 4}}, {6, 4}},
        {"equal height, reversed", {{6, 4}, {6, 3}}, {6, 3}},
        {"higher first", {{5, 3}, {6, 3}}, {5, 3}},
        {"higher last", {{7, 2}, {6, 3}}, {6, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ball& ball = Flying({0, -3}, {0, 0}, {0, 100});
        ball.StopBall(false);
        for (const Offer& offer : c.offers) {
            Square* cell = FreeCell(offer.row, offer.col);
            ASSERT_NE(cell, nullptr);
            // The result says that the cell is free, not that it was chosen: a lower cell offered
            // after a higher one is accepted here too but does not move the goal.
            EXPECT_TRUE(ball.OfferCell(*cell->boxCollider.Get()));
        }
        // findMesh stays true while the ball still looks for a cell and turns false once a free
        // one has been offered.
        EXPECT_FALSE(ball.findMesh);
        const engine::Vector2 expected = stage.Cell(c.chosen.row, c.chosen.col)->Object().Position();
        EXPECT_FLOAT_EQ(ball._meshPos.x, expected.x);
        EXPECT_FLOAT_EQ(ball._meshPos.y, expected.y);
        stage.World().Destroy(&ball.Object());
        stage.Frames(1);
    }
}

TEST_F(BallTest, AnOccupiedCellIsNeverOffered)
{
    Ball& ball = Flying({0, -3}, {0, 0}, {0, 100});
    ball.StopBall(false);
    Square* taken = stage.Cell(0, 0);
    // The level fills the top row, so this cell holds a ball from the start.
    ASSERT_NE(taken->Busy(), nullptr);
    EXPECT_FALSE(ball.OfferCell(*taken->boxCollider.Get()));
    EXPECT_TRUE(ball.findMesh);
}

TEST_F(BallTest, UnbreakableBallsSurviveUnlessDestroyedAnyway)
{
    struct Case {
        ItemColor color;
        bool destroyAnyway;
        bool survives;
    };
    const Case cases[] = {
        {ItemColor::Unbreakable, false, true},
        {ItemColor::Unbreakable, true, false},
        {ItemColor::BLUE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.color));
        Ball* ball = stage.Cell(0, 0)->Busy();
        ASSERT_NE(ball, nullptr);
        ball->SetItemKind(*LevelData::Items().SimpleKindOf(c.color));
        // The ball pointer cannot be used once the object is gone, so survival is read from a
        // handle.
        const engine::ObjectHandle held = ball->Object().Handle();
        bool called = false;
        ball->Destroy(c.destroyAnyway, {}, [&called] { called = true; });
        stage.Frames(1);
        // The callback runs in both outcomes, so whoever waits for it is not left hanging by a
        // ball that refuses to break.
        EXPECT_TRUE(called);
        EXPECT_EQ(static_cast<bool>(held), c.survives);
        if (c.survives) {
            EXPECT_FALSE(ball->Destroyed());
        } else {
            // The destroyed ball leaves the cell without one, so the neighbour's ball is put in
            // its place for the next case to use.
            stage.Cell(0, 0)->SetBusy(stage.Cell(0, 1)->Busy());
        }
    }
}

TEST_F(BallTest, BurstPointsFollowThePlaceInTheBurst)
{
    struct Case {
        const char* name;
        int scoreCombo;
        int kindScore;
        int points;
    };
    // A scoreCombo of 2 marks the first ball of a burst, so 4 marks the third. With a kind score
    // of 10 they give 10 and 20, while the value 1 stands for a falling ball and gives double the
    // kind score.
    const Case cases[] = {
        {"first of a burst", 2, 10, 10},
        {"third of a burst", 4, 10, 20},
        {"a falling ball", 1, 10, 20},
    };
    int col = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroying uses the ball up, so each case takes the next one along the red row.
        Ball* ball = stage.Cell(2, col++)->Busy();
        ASSERT_NE(ball, nullptr);
        ball->ItemKind.score = c.kindScore;
        ball->scoreCombo = c.scoreCombo;
        const int before = mainscript::Score;
        ball->Destroy();
        EXPECT_EQ(mainscript::Score - before, c.points);
    }
}

TEST_F(BallTest, DestroyIsIdempotent)
{
    std::vector<ItemColor> raised;
    Ball::OnDestroy.AddEventHandler([&raised](ItemColor color) { raised.push_back(color); });
    Ball* ball = stage.Cell(2, 5)->Busy();
    ASSERT_NE(ball, nullptr);
    const int before = mainscript::Score;
    ball->Destroy();
    // Even a forced second call must change nothing: one event is raised, and the score rises by
    // 20 once instead of twice.
    ball->Destroy(true);
    stage.Frames(1);
    EXPECT_EQ(raised, std::vector<ItemColor>{ItemColor::RED});
    EXPECT_EQ(mainscript::Score - before, 20);
}

TEST_F(BallTest, DestroyingABallWhoseCellOrParentIsGoneIsSafe)
{
    // The balls are fetched while their cells still exist, because one of the cells is about to be
    // destroyed.
    Ball* cellGone = stage.Cell(2, 1)->Busy();
    Ball* parentGone = stage.Cell(2, 2)->Busy();
    ASSERT_NE(cellGone, nullptr);
    ASSERT_NE(parentGone, nullptr);
    const engine::ObjectHandle first = cellGone->Object().Handle();
    const engine::ObjectHandle second = parentGone->Object().Handle();
    stage.World().Destroy(&stage.Cell(2, 1)->Object());
    engine::SceneObject& holder = stage.World().CreateObject("holder");
    parentGone->Object().SetParent(&holder);
    stage.Frames(1);
    // Detached before the holder goes, so the ball is left with no parent at all instead of being
    // tied to the holder's end.
    parentGone->Object().SetParent(nullptr);
    stage.World().Destroy(&holder);
    stage.Frames(1);
    // Both balls must have outlived the loss of cell and parent; otherwise the raw pointers used
    // next would be stale.
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    cellGone->Destroy();
    parentGone->Destroy();
    stage.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(BallTest, EventsRaiseASnapshotAndEndWithTheGameScene)
{
    std::string order;
    Ball::ThrowAction second = [&order] { order += "B"; };
    // Declared before it is assigned, because the handler refers to itself in order to remove
    // itself.
    Ball::ThrowAction first;
    first = [&order, &first, &second] {
        order += "A";
        Ball::OnThrew.RemoveEventHandler(first);
        Ball::OnThrew.RemoveEventHandler(second);
    };
    Ball::OnThrew.AddEventHandler(first);
    Ball::OnThrew.AddEventHandler(second);
    Ball::OnThrew.AddEventHandler([&order] { order += "C"; });
    // The first round gives "ABC": A removes itself and B, yet B still runs because the round
    // works from a snapshot. The second round reaches C alone, which makes "ABCC".
    Ball::OnThrew.BroadCastEvent();
    Ball::OnThrew.BroadCastEvent();
    EXPECT_EQ(order, "ABCC");

    bool destroyHeard = false;
    Ball::OnDestroy.AddEventHandler([&destroyHeard](ItemColor) { destroyHeard = true; });
    stage.World().Scenes().Register("empty", [](engine::World&) {});
    // Replacing the game scene must drop the remaining handlers of both events, C among them. The
    // two frames let the change take effect before the events are raised again.
    ASSERT_TRUE(stage.World().LoadScene("empty"));
    stage.Frames(2);
    order.clear();
    Ball::OnThrew.BroadCastEvent();
    Ball::OnDestroy.BroadCastEvent(ItemColor::RED);
    EXPECT_EQ(order, "");
    EXPECT_FALSE(destroyHeard);
}

TEST_F(BallTest, AShotThatLeavesAtTheBottomIsReleasedAndTheLauncherFiresAgain)
{
    Ball& ball = stage.Launcher();
    stage.Frames(1);
    ASSERT_TRUE(ball.TryShootAt({0, 3}));
    const engine::ObjectHandle shot = ball.Object().Handle();
    // The real shot is turned downwards and placed just below the bottom border, which spares the
    // test a whole flight. The target moves too, so that it agrees with the velocity.
    if (engine::Rigidbody2D* body = ball.Body()) body->SetVelocity({0, -15});
    ball.target = {0, -100, 0};
    ball.Object().SetPosition({0, stage.Controller().bottomBorder - 0.2f});
    stage.Frames(2);
    EXPECT_FALSE(shot);
    // An empty newBall2 and the status Playing are what the launcher needs before it can fire
    // again, as the shot below confirms.
    EXPECT_FALSE(stage.Controller().newBall2);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    Ball& next = stage.Launcher();
    stage.Frames(1);
    EXPECT_TRUE(next.TryShootAt({0, 3}));
}

TEST_F(BallTest, AShotStoppedAmongOccupiedCellsIsReleasedByTheBoundedSearch)
{
    Ball& ball = stage.Launcher();
    stage.Frames(1);
    ASSERT_TRUE(ball.TryShootAt({0, 3}));
    const engine::ObjectHandle shot = ball.Object().Handle();
    // Stopped right on a resting ball of the middle row: every cell within reach is taken.
    ball.Object().SetPosition(stage.Cell(1, 5)->Object().Position());
    ball.StopBall(true);
    // Long enough for the search to give up. A ball that searched forever would keep newBall2
    // filled and block the launcher.
    stage.Frames(120);
    EXPECT_FALSE(shot);
    EXPECT_FALSE(stage.Controller().newBall2);
    Ball& next = stage.Launcher();
    stage.Frames(1);
    EXPECT_TRUE(next.TryShootAt({0, 3}));
}

TEST_F(BallTest, TheReservedTopCellIsNeverTakenTwice)
{
    // Row 3 lies just under the level's balls; the aiming line reserves its cell 4 twice.
    Square* reserved = FreeCell(3, 4);
    ASSERT_NE(reserved, nullptr);
    std::vector<Ball*> shots;
    for (int i = 0; i < 2; ++i) {
        // The ball stops slightly beside the cell's centre, so the reserved cell is the nearest
        // choice for both shots.
        Ball& ball = Flying(reserved->Object().Position() + engine::Vector2{0.1f, -0.2f}, {0, 0}, {0, 100});
        stage.Controller().reverseMesh[0] = reserved;
        ball.StopBall(true);
        stage.Frames(30);
        shots.push_back(&ball);
    }
    // The first shot must still own the cell after the second one stopped there. Had the
    // reservation been followed blindly, the second ball would have replaced it.
    EXPECT_EQ(reserved->Busy(), shots[0]);
    const Square* other = shots[1]->square.Get();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, reserved);
    EXPECT_EQ(other->Busy(), shots[1]);
}

TEST_F(BallTest, AShotBouncesOffASideWallAndSnapsIntoAFreeCell)
{
    Ball& ball = stage.Launcher();
    stage.Frames(1);
    // Far outside the board, so if the Stop callback did not run, the distance check at the end
    // would fail.
    engine::Vector2 stoppedAt{-1000, -1000};
    // Records where the ball stopped before it is moved to the centre of its cell.
    ball.Stop.emplace_back([&ball, &stoppedAt] { stoppedAt = ball.Object().Position(); });
    // A low aim far to the left, still above the limit of -2.5, so that the ball meets the side
    // wall before it reaches the grid.
    ASSERT_TRUE(ball.TryShootAt({-4, -1.2f}));
    bool movedLeft = false;
    bool bouncedRight = false;
    // Ends when the ball is disabled on settling; the limit of 300 frames stops the loop if it
    // does not settle.
    for (int frame = 0; frame < 300 && ball.IsEnabled(); ++frame) {
        stage.Frames(1);
        if (ball.Body() && ball.IsFlying()) {
            movedLeft = movedLeft || Velocity(ball).x < 0;
            // Rightward motion counts only after leftward motion was seen, so it can only mean a
            // bounce.
            bouncedRight = bouncedRight || (movedLeft && Velocity(ball).x > 0);
        }
    }
    EXPECT_TRUE(movedLeft);
    EXPECT_TRUE(bouncedRight);
    EXPECT_FALSE(ball.IsEnabled());  // settled: now a grid ball
    stage.Frames(30);                 // the impact ripple runs out
    EXPECT_EQ(ball.Object().Layer(), Ball::GridLayer);
    Square* cell = ball.square.Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Busy(), &ball);
    const engine::Vector2 snapped = cell->Object().Position();
    EXPECT_FLOAT_EQ(ball.Object().Position().x, snapped.x);
    EXPECT_FLOAT_EQ(ball.Object().Position().y, snapped.y);
    // The snap must cover less than one cell width, which shows that the ball took a nearby cell
    // and not just any free one.
    const engine::Vector2 moved = snapped - stoppedAt;
    EXPECT_LT(std::sqrt(moved.x * moved.x + moved.y * moved.y), creatorBall::CellWidth);
}

} // namespace

namespace {

// A seeded, scripted shot on a small board, played headless; the board it leaves is the dump.
std::string PlayScriptedShot()
{
    testing_support::BallStage stage(29);
    stage.Start("MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
                "1 2 3 1 2 9 1 2 3 1 2\n"
                "0 0 4 4 0 0 0 5 5 0 0\n");
    stage.Frames(60);
    Ball& ball = stage.Launcher();
    stage.Frames(1);
    // This text cannot match a board dump, so a refused shot fails the comparison with a readable
    // reason.
    if (!ball.TryShootAt({2.5f, -1})) return "no shot";
    // Gives the shot time to fly, settle and finish its effects before the board is read.
    stage.Frames(180);
    return stage.Dump();
}

// Empty cells are left out of the dump, so it has 11 + 4 entries from the level and one for the
// shot. The shot at 2,8 touches the yellow balls at 1,7 and 1,8 but no blue one, so nothing bursts
// and the level's balls stay in place.
TEST(BallBoardTest, AScriptedShotLeavesTheSameBoardEveryRun)
{
    // row,col:colour/type (the blue pet at 0,5); the blue shot ends under the yellow pair.
    const std::string expected =
        "0,0:1/0\n0,1:2/0\n0,2:3/0\n0,3:1/0\n0,4:2/0\n0,5:1/2\n0,6:1/0\n0,7:2/0\n0,8:3/0\n0,9:1/0\n0,10:2/0\n"
        "1,2:4/0\n1,3:4/0\n1,7:5/0\n1,8:5/0\n"
        "2,8:1/0\n";
    // Played twice in one process: the first run is held against the fixed text, and the second
    // shows that static state left by the first does not change the result.
    EXPECT_EQ(PlayScriptedShot(), expected);
    EXPECT_EQ(PlayScriptedShot(), expected);
}

} // namespace
