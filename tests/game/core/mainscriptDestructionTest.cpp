/*
 * Runs the controller's ball-removing sequences on a stage board and checks which balls go, in
 * what order, how fast and for how many points. A test usually lays balls, settles the board,
 * starts a burst, sweep, row, column or explosion, then steps frames until a callback or a time
 * limit. Balls due to be removed are watched through handles, because a reference to one is no
 * longer usable afterwards. The score is static, so checks on it compare a value taken before with
 * one taken after.
 */
#include "game/core/mainscript.h"

#include "game/core/Ball.h"
#include "game/core/BeginLeafAnimation.h"
#include "game/core/GameEvent.h"
#include "game/core/Square.h"
#include "game/core/WaitForDestroyComponent.h"
#include "game/core/creatorBall.h"

#include "tests/support/BoardStage.h"
#include "tests/support/LogCapture.h"

#include "framework/config/GameConfig.h"
#include "framework/config/GameConfigHelper.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testing_support::BoardStage;
using BallHandle = engine::ComponentHandle<Ball>;

// The level score of the balls laid by the test: the ones a paced burst and the pot award.
class mainscriptDestructionTest : public testing::Test {
protected:
    // The config handed to the helper lives on a test's stack, so its address is taken back here
    // whichever way the test ended.
    void TearDown() override { VeskGames::Config::GameConfigHelper::SetGameConfig(nullptr); }

    static std::vector<BallHandle> Handles(std::initializer_list<Ball*> balls)
    {
        std::vector<BallHandle> handles;
        for (Ball* ball : balls) handles.emplace_back(ball);
        return handles;
    }
    // A ball counts as gone when its handle is empty, or when it is marked destroyed while its
    // object still exists. An empty list also gives true.
    static bool Gone(const std::vector<BallHandle>& balls)
    {
        return std::all_of(balls.begin(), balls.end(), [](const BallHandle& handle) {
            const Ball* ball = handle.Get();
            return !ball || ball->Destroyed();
        });
    }
};

TEST_F(mainscriptDestructionTest, APacedBurstTakesOneBallPerPhysicsStepInListOrder)
{
    BoardStage board;
    Ball& a = board.Place(0, 0, ItemColor::RED);
    Ball& b = board.Place(0, 1, ItemColor::RED);
    Ball& c = board.Place(0, 2, ItemColor::RED);
    board.Settle();
    const std::vector<BallHandle> balls = Handles({&a, &b, &c});
    bool called = false;

    // The list names the first ball twice. The repeat must cost neither a step nor points: the
    // four entries are done after three steps, and the callback has come by then.
    board.Controller().DestroyBallsArray(Handles({&a, &b, &a, &c}), false, [&] { called = true; }, false);

    // After each step: which balls are gone, and what that step scored (scoreCombo x 5).
    std::vector<std::string> gone;
    std::vector<int> points;
    for (int step = 0; step < 3; ++step) {
        const int before = mainscript::Score;
        board.stage.Frames(1);
        std::string now;
        for (const BallHandle& ball : balls) now += ball ? '.' : 'x';
        gone.push_back(now);
        points.push_back(mainscript::Score - before);
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"x..", "xx.", "xxx"}));
    // The multiplier starts at 2 and grows by one with a ball: 2 x 5, 3 x 5, 4 x 5. Three balls
    // therefore bring 45 points.
    EXPECT_EQ(points, (std::vector<int>{10, 15, 20}));
    EXPECT_TRUE(called);
    // One combo text for the whole burst, counting the three distinct balls and not the four list
    // entries.
    EXPECT_EQ(board.comboTexts, std::vector<int>{3});
}

TEST_F(mainscriptDestructionTest, PoppingABridgeDropsTheIslandThroughThePot)
{
    BoardStage board;
    board.Place(0, 0, ItemColor::BLUE);  // hangs from the top
    board.Place(1, 0, ItemColor::RED);   // the bridge
    board.Place(1, 1, ItemColor::RED);
    std::vector<BallHandle> island;
    for (int col = 0; col < 3; ++col) island.emplace_back(&board.Place(2, col, ItemColor::GREEN));
    island.emplace_back(&board.Place(2, 3, ItemColor::Unbreakable));  // stones go into the pot too
    // Completes three reds in row 1. Row 2 reaches the top only through them, so their burst
    // leaves four balls loose.
    Ball& shot = board.Place(1, 2, ItemColor::RED);
    board.Settle();
    const int before = mainscript::Score;

    shot.AfterStopBall();

    ASSERT_TRUE(board.RunUntil([&] { return std::none_of(island.begin(), island.end(), [](const BallHandle& b) { return bool(b); }); },
                               6.0));
    board.stage.Frames(2);
    // 45 is the three reds at 10, 15 and 20. The three greens and the stone add 20 apiece in the
    // pot, so the total is 45 + 80 = 125.
    EXPECT_EQ(mainscript::Score - before, 45 + 4 * 20);
    EXPECT_TRUE(board.Holds(0, 0));
    EXPECT_TRUE(board.Holds(0, 10));  // the pet
    EXPECT_NE(std::find(board.clips.begin(), board.clips.end(), "bubble_cannon0"), board.clips.end());
}

TEST_F(mainscriptDestructionTest, TheSweepLooksAtTheBoardAfterAPauseThatGrowsWithTheBurst)
{
    struct Case {
        int burst;
        double pauseSeconds;
    };
    // The pauses fit burst / 50 seconds with a floor of 0.6: 30 balls give exactly 0.6, 50 give
    // 1.0 and 75 give 1.5.
    const Case cases[] = {{0, 0.6}, {30, 0.6}, {50, 1.0}, {75, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burst);
        BoardStage board;
        mainscript& controller = board.Controller();
        controller.countOfPreparedToDestroy = c.burst;
        bool looked = false;
        // The sweep refreshes neighbours when it starts to look at the board, so the first call of
        // this hook marks the end of the pause.
        Ball::hooks.connectNearBalls = [&](Ball&) { looked = true; };
        const double started = engine::Time::TimeSinceStart();

        controller.StartTask(controller.SeekAndDestroyAloneBall());

        ASSERT_TRUE(board.RunUntil([&] { return looked; }, 3.0));
        EXPECT_NEAR(engine::Time::TimeSinceStart() - started, c.pauseSeconds, 0.03);
    }
}

TEST_F(mainscriptDestructionTest, ASweepAskedForWhileAnotherWaitsJoinsIt)
{
    BoardStage board;
    board.Place(3, 4, ItemColor::RED);  // floating
    board.Settle();
    mainscript& controller = board.Controller();
    int looks = 0;
    // Counts the balls a sweep lets fall. The test lays a single loose ball, so the count equals
    // the number of sweeps that found it.
    Ball::hooks.startFall = [&](Ball&) { ++looks; };

    controller.StartTask(controller.SeekAndDestroyAloneBall());
    board.stage.Frames(3);
    controller.StartTask(controller.SeekAndDestroyAloneBall());
    // The condition never holds, so this call just lets time pass, long enough for a separate
    // second sweep to show in the count.
    board.RunUntil([] { return false; }, 2.0);

    EXPECT_EQ(looks, 1);

    // A sweep that died waiting (its controller switched off) holds back no later one.
    controller.StartTask(controller.SeekAndDestroyAloneBall());
    board.stage.Frames(3);
    // Switching the controller off ends its waiting task. Whatever marks a sweep as waiting must
    // go with it, or the request below would join a sweep that no longer exists.
    controller.SetEnabled(false);
    board.stage.Frames(40);
    controller.SetEnabled(true);
    board.stage.Frames(1);
    controller.StartTask(controller.SeekAndDestroyAloneBall());
    EXPECT_TRUE(board.RunUntil([&] { return looks == 2; }, 1.0));
}

TEST_F(mainscriptDestructionTest, TheRedPacketCheckRunsOncePerSettledShotAndNeverInAWonLevel)
{
    struct Case {
        const char* name;
        int storedScore;  // the level's best score; 0 = never won
        int redCount;
    };
    const Case cases[] = {{"never won", 0, 1}, {"won once", 300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardStage board;
        NewLogic::Config::GameConfig config;
        config.RedModel1 = true;
        config.firstRed = 100;
        VeskGames::Config::GameConfigHelper::SetGameConfig(&config);
        // True means the first packet was already given. The check then only counts, so redCount
        // tells how many times it ran.
        mainscript::Hooks.isFirst = [] { return true; };
        engine::Prefs::SetInt("Score" + std::to_string(board.Controller().currentLevel), c.storedScore);
        board.Place(0, 0, ItemColor::RED);
        board.Place(0, 1, ItemColor::RED);
        Ball& shot = board.Place(0, 2, ItemColor::RED);
        board.Settle();

        shot.AfterStopBall();  // the match runs twice, as for every settled shot
        board.RunUntil([] { return false; }, 1.0);

        EXPECT_EQ(board.Controller().redCount, c.redCount);
        VeskGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    }
}

TEST_F(mainscriptDestructionTest, ALeakedDestroyMarkerEndsTheShotAfterFiveSeconds)
{
    testing_support::LogCapture log;
    BoardStage board;
    mainscript& controller = board.Controller();
    engine::SceneObject& stuck = board.stage.World().CreateObject("stuckEffect");
    stuck.AddComponent<WaitForDestroyComponent>();
    controller.newBall = stuck.Handle();
    GameEvent::SetGameStatus(GameState::BlockedGame);

    controller.StartTask(controller.SeekAndDestroyAloneBall());
    // A five-second wait, with or without the sweep's 0.6 s pause before it, ends after these 4.5
    // s and before the 6.5 s that the next limit allows.
    board.RunUntil([] { return false; }, 4.5);
    EXPECT_TRUE(controller.newBall);  // still waiting
    ASSERT_TRUE(board.RunUntil([&] { return !controller.newBall; }, 2.0));

    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    // Only the marker is taken off. The object stays in the world, so the reference to it can
    // still be used here.
    EXPECT_EQ(stuck.GetComponent<WaitForDestroyComponent>(), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"stuckEffect", "destroy marker"}));
}

TEST_F(mainscriptDestructionTest, SequencesDieWithTheirScene)
{
    bool called = false;
    {
        BoardStage board;
        std::vector<BallHandle> row;
        for (int col = 0; col < 10; ++col) row.emplace_back(&board.Place(0, col, ItemColor::RED));
        board.Settle();
        mainscript& controller = board.Controller();
        controller.DestroyBallsArray(row, false, [&] { called = true; }, false);
        controller.StartTask(controller.SeekAndDestroyAloneBall());
        // Three frames take only part of a row of ten, and the sweep is still in its pause, so
        // both tasks are open when the board goes out of scope.
        board.stage.Frames(3);
    }
    EXPECT_FALSE(called);

    BoardStage board;
    std::vector<BallHandle> row;
    for (int col = 0; col < 10; ++col) row.emplace_back(&board.Place(0, col, ItemColor::RED));
    board.Settle();
    mainscript& controller = board.Controller();
    controller.DestroyBallsArray(row, false, [&] { called = true; }, false);
    board.stage.Frames(2);
    board.stage.World().Destroy(&controller);  // the level's controller goes, the board stays
    board.stage.Frames(30);
    EXPECT_FALSE(called);
    EXPECT_TRUE(board.Holds(0, 9));  // the sequence stopped where it was
}

TEST_F(mainscriptDestructionTest, AFireExplosionByTheTopWallTakesTheCellsThereAreAndPopsThreeTimes)
{
    BoardStage board;
    Ball& power = board.Place(0, 5, ItemColor::RED);
    // Radius 2 around (0, 5): two cells on either side in row 0, then cells in rows 1 and 2. The
    // part of the area above row 0 has no cells and must be skipped.
    const std::vector<std::pair<int, int>> around{{0, 3}, {0, 4}, {0, 6}, {0, 7}, {1, 4}, {1, 5}, {2, 5}};
    std::vector<BallHandle> hit;
    for (const auto& [row, col] : around) hit.emplace_back(&board.Place(row, col, ItemColor::GREEN));
    board.Place(4, 5, ItemColor::GREEN);
    board.Settle();
    const std::vector<BallHandle> fired{&power};
    bool called = false;

    board.Controller().DestroyAround(power, 2, Powerups::FIRE, [&] { called = true; });

    ASSERT_TRUE(board.RunUntil([&] { return called; }, 2.0));
    EXPECT_TRUE(Gone(hit));
    EXPECT_TRUE(Gone(fired));
    EXPECT_TRUE(board.Holds(4, 5));
    // The pop clip plays three times for the whole explosion, not once for each of the eight
    // balls.
    EXPECT_EQ(std::count(board.clips.begin(), board.clips.end(), "pops0"), 3);
}

TEST_F(mainscriptDestructionTest, AGrowColumnWithoutAnAimedBallCoversTheRowsAboveTheBall)
{
    BoardStage board;
    Ball& power = board.Place(2, 4, ItemColor::RED);
    // The column runs upward from the power-up, row 1 and then row 0. The colours differ, so no
    // colour match could explain the removal.
    std::vector<BallHandle> column{&board.Place(1, 4, ItemColor::GREEN), &board.Place(0, 4, ItemColor::BLUE)};
    board.Place(3, 4, ItemColor::GREEN);
    board.Place(1, 6, ItemColor::GREEN);
    board.Settle();
    const std::vector<BallHandle> grown{&power};
    bool called = false;

    board.Controller().GrowEffectPub(power, [&] { called = true; });

    ASSERT_TRUE(board.RunUntil([&] { return called; }, 2.0));
    EXPECT_TRUE(Gone(column));
    EXPECT_TRUE(Gone(grown));
    EXPECT_TRUE(board.Holds(3, 4));
    EXPECT_TRUE(board.Holds(1, 6));
    EXPECT_NE(std::find(board.clips.begin(), board.clips.end(), "leaf0"), board.clips.end());
}

TEST_F(mainscriptDestructionTest, ARowIsClearedWithOrWithoutTheWave)
{
    for (const bool wave : {false, true}) {
        SCOPED_TRACE(wave);
        BoardStage board;
        std::vector<BallHandle> row;
        for (int col = 0; col < 11; ++col) {
            // Green and blue alternate and column 5 is left for the power-up, so no group of equal
            // colour forms in the row and only the line effect can clear it.
            if (col != 5) row.emplace_back(&board.Place(2, col, col % 2 == 0 ? ItemColor::GREEN : ItemColor::BLUE));
        }
        Ball& power = board.Place(2, 5, ItemColor::RED);
        board.Place(1, 5, ItemColor::GREEN);
        board.Settle();
        mainscript& controller = board.Controller();
        controller.latestLaunchedBall = &power;
        const std::vector<BallHandle> cleared{&power};
        bool called = false;

        controller.DestroyLine(power, wave, [&] { called = true; });

        ASSERT_TRUE(board.RunUntil([&] { return called; }, 2.0));
        EXPECT_TRUE(Gone(row));
        EXPECT_TRUE(Gone(cleared));
        EXPECT_TRUE(board.Holds(1, 5));
        // The plain line counts as one combo step; the wave leaves the combo at zero and plays its
        // own clip.
        EXPECT_EQ(controller.ComboCount(), wave ? 0 : 1);
        EXPECT_EQ(std::find(board.clips.begin(), board.clips.end(), "wave0") != board.clips.end(), wave);
    }
}

TEST_F(mainscriptDestructionTest, ASingleLightBallClearsItsRowFirst)
{
    BoardStage board;
    Ball& light = board.Place(3, 2, ItemColor::RED);
    // The tag makes DestroySingle take the row along. The other balls of the row stand apart at
    // columns 0 and 6 in other colours, so they cannot go as a matching group.
    light.Object().SetTag("light");
    std::vector<BallHandle> row{&board.Place(3, 0, ItemColor::GREEN), &board.Place(3, 6, ItemColor::BLUE)};
    Ball& plain = board.Place(5, 2, ItemColor::RED);
    board.Settle();
    const std::vector<BallHandle> singles{&light, &plain};

    board.Controller().DestroySingle(light.Object());
    board.Controller().DestroySingle(plain.Object());
    board.RunUntil([] { return false; }, 0.5);

    EXPECT_TRUE(Gone(singles));
    EXPECT_TRUE(Gone(row));
}

} // namespace

namespace {

TEST(mainscriptShotTest, ARedShotIntoRedsBurstsThemAndFreesTheLauncher)
{
    BoardStage board;
    for (int col = 4; col <= 6; ++col) board.Place(0, col, ItemColor::RED);
    board.Place(3, 0, ItemColor::GREEN);  // floating: the sweep drops it
    board.Settle();
    Ball& shot = board.stage.Launcher({0, -5.5f}, ItemColor::RED);
    board.stage.Frames(1);
    // The shot is destroyed by its own burst, so only this handle may be asked about it
    // afterwards.
    const BallHandle flying(&shot);
    mainscript& controller = board.Controller();

    ASSERT_TRUE(shot.TryShootAt({0, 3}));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::BlockedGame);

    // The shot ends when the sweep after its burst has dropped what no longer hangs.
    ASSERT_TRUE(board.RunUntil([] { return GameEvent::GameStatus() == GameState::Playing; }, 4.0));
    EXPECT_FALSE(flying);  // it burst with the reds
    EXPECT_FALSE(controller.newBall);
    EXPECT_FALSE(board.Holds(0, 4) || board.Holds(0, 5) || board.Holds(0, 6));
    EXPECT_FALSE(board.Holds(3, 0));
    EXPECT_TRUE(board.Holds(0, 10));
    EXPECT_FALSE(controller.newBall2);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    EXPECT_EQ(controller.ComboCount(), 2);
}

} // namespace

namespace {

TEST_F(mainscriptDestructionTest, TheLeafColumnWaitsForEachLeafToGrowBeforeTheNext)
{
    BoardStage board;
    engine::World& world = board.stage.World();
    world.Templates().Register("Test/Leaf", [](engine::SceneObject& root) { root.AddComponent<BeginLeafAnimation>(); });
    Ball& power = board.Place(3, 4, ItemColor::RED);
    power.LeafEffect = "Test/Leaf";
    std::vector<BallHandle> column{&board.Place(2, 4, ItemColor::GREEN), &board.Place(1, 4, ItemColor::BLUE)};
    board.Settle();
    bool called = false;

    board.Controller().GrowEffectPub(power, [&] { called = true; });
    // Nothing reports the animation as finished during this half second, so the column cannot go
    // on past its first leaf.
    board.RunUntil([] { return false; }, 0.5);
    // The first leaf grows over the ball above the power-up; the next one waits for its animation.
    EXPECT_NE(board.stage.Cell(2, 4)->Object().GetComponentInChildren<BeginLeafAnimation>(), nullptr);
    EXPECT_EQ(board.stage.Cell(1, 4)->Object().GetComponentInChildren<BeginLeafAnimation>(), nullptr);
    EXPECT_FALSE(called);

    // Polled by RunUntil. A poll ends the leaves that exist at that moment, which lets the next
    // leaf appear for a later poll, until the callback has come.
    const auto finishAll = [&] {
        for (BeginLeafAnimation* leaf : world.FindObjectsOfType<BeginLeafAnimation>()) leaf->OnFinishedAnimation();
        return called;
    };
    ASSERT_TRUE(board.RunUntil(finishAll, 2.0));
    EXPECT_TRUE(Gone(column));
    EXPECT_TRUE(world.FindObjectsOfType<BeginLeafAnimation>().empty());  // the leaves are removed
}

} // namespace

namespace {

// The wave over column 5 of an 11-column row: 16 entries (the edge cell of column 10 six
// times), nearest first, with a pause after the 1st, 3rd, 5th ... entry.
TEST_F(mainscriptDestructionTest, TheWaterWaveRunsOutFromTheBallWithTheEdgeCellRepeated)
{
    BoardStage board;
    engine::World& world = board.stage.World();
    // The template is empty, so a destroy marker found on a wave was put there by the controller.
    world.Templates().Register("Test/Wave", [](engine::SceneObject&) {});
    Ball& power = board.Place(2, 5, ItemColor::RED);
    power.waterEffect = "Test/Wave";
    board.Settle();
    mainscript& controller = board.Controller();
    controller.latestLaunchedBall = &power;
    bool called = false;

    controller.DestroyLine(power, true, [&] { called = true; });

    // A wave can live longer than one frame; remembering its handle counts it only in the frame
    // that brought it.
    std::vector<engine::ObjectHandle> seen;
    std::vector<std::vector<int>> batches;  // the columns of the waves each frame brought
    const auto record = [&] {
        std::vector<int> batch;
        for (WaitForDestroyComponent* marker : world.FindObjectsOfType<WaitForDestroyComponent>()) {
            engine::SceneObject& wave = marker->Object();
            // A wave hangs under the cell it runs over, which gives its column. Markers without a
            // cell as parent are passed over.
            const Square* cell = wave.Parent() ? wave.Parent()->GetComponent<Square>() : nullptr;
            if (!cell || std::find(seen.begin(), seen.end(), wave.Handle()) != seen.end()) continue;
            seen.push_back(wave.Handle());
            batch.push_back(cell->col);
        }
        if (!batch.empty()) batches.push_back(batch);
        return called;
    };
    // Taken once before stepping, so that waves created inside the call itself are not mixed with
    // those of the first frame.
    record();
    ASSERT_TRUE(board.RunUntil(record, 2.0));

    std::vector<std::size_t> sizes;
    std::vector<int> all;
    int reached = 0;  // columns away from the ball that earlier frames reached
    for (const std::vector<int>& batch : batches) {
        sizes.push_back(batch.size());
        int nearest = creatorBall::columns;
        for (const int col : batch) {
            nearest = std::min(nearest, std::abs(col - 5));
            all.push_back(col);
        }
        EXPECT_GE(nearest, reached);  // nearest first
        // Updated after the check, so a batch is compared only with earlier ones. Two cells at the
        // same distance may still fall into different batches.
        for (const int col : batch) reached = std::max(reached, std::abs(col - 5));
    }
    // The 16 entries are cut after the 1st, 3rd and so on up to the 15th: 1 + 7 x 2 + 1.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 2, 2, 2, 2, 2, 2, 2, 1}));
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 10, 10}));
}

} // namespace
