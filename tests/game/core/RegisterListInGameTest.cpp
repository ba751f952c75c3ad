/*
 * Drives RegisterListInGame through GameEvent::SetGameStatus and checks the views, clips, moves
 * text and next state that follow. The fixture swaps the views and the clip hook for lambdas that
 * write to vectors, so a test reads the calls back in order. Timed changes, such as the one from
 * out of moves to the failure banner, are reached by stepping the world in fixed frames. Status,
 * listeners, score and views are static and outlive a test's world, so they are reset both before
 * and after a test.
 */
#include "game/core/RegisterListInGame.h"

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/LevelData.h"
#include "game/core/creatorBall.h"
#include "game/core/mainscript.h"

#include "tests/support/EconomyStore.h"
#include "tests/support/LevelTestItems.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float StepSeconds = 0.02f;

// The views and the clip hook capture the fixture's this, so they must be emptied before the
// fixture goes; a later test would otherwise call into a dead object.
void ResetStatics()
{
    GameEvent::Reset();
    Ball::DelegateClear();
    creatorBall::CreateOver.clear();
    LevelData::Reset();
    mainscript::Hooks = {};
    mainscript::Score = 0;
    RegisterListInGame::Views = {};
}

class RegisterListInGameTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        ResetStatics();
        // Designated initialisers have to keep the order in which the fields are declared, so a
        // new view goes in at its declared place.
        RegisterListInGame::Views = {
            .showReadyGo = [this] { shown.push_back("ready-go"); },
            .showOutOfMoves = [this] { shown.push_back("out-of-moves"); },
            .showTenMovesLeft = [this] { shown.push_back("ten-moves"); },
            .showWinBanner = [this] { shown.push_back("win-banner"); },
            .openTutorial = [this] { shown.push_back("tutorial"); },
            .openWinMenu = [this] { shown.push_back("win-menu"); },
            .openFailedBanner = [this](std::function<void()> refresh) {
                shown.push_back("failed-banner");
                // Kept so that a test can call it later, as the offer does after selling moves.
                refreshMoves = std::move(refresh);
            },
            .openLevelPanel = {},
            .showMoves = [this](std::string_view text, bool warning) { moves.push_back(std::string(text) + (warning ? "!" : "")); },
            .addLife = [this](int lives) { addedLives += lives; },
        };
        // Clips share the list with the views, which lets a test check the order between the two,
        // as in "win-banner" before "clip aplauds".
        mainscript::Hooks.playClip = [this](std::string_view clip, int) { shown.push_back("clip " + std::string(clip)); };
        // Added after the reset, which would otherwise wipe its bindings. Tests set states without
        // stepping a frame first, so they count on the bindings being in place once AddComponent
        // returns.
        list = &world.CreateObject("RegisterListInGame").AddComponent<RegisterListInGame>();
    }
    void TearDown() override
    {
        // Must run here, while the vectors the views write to still exist: members are destroyed
        // in reverse order, so shown and moves go before world.
        ResetStatics();
        engine::Log::SetStderrEnabled(true);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) world.Step(StepSeconds);
    }
    // The division is cut to whole frames, and two more make sure the time has passed: 1 second
    // gives 50 + 2 = 52 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / StepSeconds) + 2); }
    // One launch as the ball makes it: the move is taken, then the launch is told.
    void Shoot()
    {
        // Leaving Playing first makes the last line a new entry into Playing, and that entry is
        // where the ten-moves warning can show.
        GameEvent::SetGameStatus(GameState::BlockedGame);
        LevelData::SetLimitAmount(LevelData::LimitAmount() - 1);
        Ball::OnThrew.BroadCastEvent();
        GameEvent::SetGameStatus(GameState::Playing);
    }

    testing_support::EconomyStore store;
    engine::World world;
    // Owned by world; it dangles once a test has destroyed its object and stepped a frame.
    RegisterListInGame* list = nullptr;
    std::vector<std::string> shown;
    // The counter texts in order, with "!" added when the warning flag was set: "11", then "10!".
    std::vector<std::string> moves;
    std::function<void()> refreshMoves;
    int addedLives = 0;
};

} // namespace

// Both the shown views and the next state are checked straight after SetGameStatus, so the entry
// action has to run inside that call. Tutorial depends on the open level: on level 1 it opens the
// view and stays, on level 2 it shows nothing and goes on to Playing.
TEST_F(RegisterListInGameTest, EachStateRunsItsEntryAction)
{
    struct Case {
        GameState entered;
        int openLevel;
        std::vector<std::string> shown;
        GameState after;
    };
    const Case cases[] = {
        {GameState::PrePlayBanner, 1, {"ready-go"}, GameState::PrePlayBanner},
        {GameState::WinBanner, 1, {"win-banner"}, GameState::WinBanner},
        {GameState::WinMenu, 1, {"win-menu"}, GameState::WinMenu},
        {GameState::PreFailed, 1, {"failed-banner"}, GameState::PreFailed},
        {GameState::Tutorial, 1, {"tutorial"}, GameState::Tutorial},
        {GameState::Tutorial, 2, {}, GameState::Playing},
        {GameState::WaitAfterClose, 1, {}, GameState::Playing},
        {GameState::GameOver, 1, {}, GameState::GameOver},
        {GameState::Pause, 1, {}, GameState::Pause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.entered)) + " on level " + std::to_string(c.openLevel));
        // Written before the status is set, because the entry action reads the level during that
        // call.
        engine::Prefs::SetInt(LevelData::OpenLevelKey, c.openLevel);
        shown.clear();
        GameEvent::SetGameStatus(c.entered);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(GameEvent::GameStatus(), c.after);
    }
}

// The number of moves is read when the wait ends, not when it begins: with 0 the state goes on to
// PreFailed, with 5 it stays at OutOfMoves.
TEST_F(RegisterListInGameTest, OutOfMovesLeadsToTheFailureBannerOnlyWhenNoMoveIsLeft)
{
    struct Case {
        float movesAtTheEnd;
        GameState after;
    };
    for (const Case c : {Case{0, GameState::PreFailed}, Case{5, GameState::OutOfMoves}}) {
        SCOPED_TRACE(c.movesAtTheEnd);
        shown.clear();
        LevelData::SetLimitAmount(0);
        GameEvent::SetGameStatus(GameState::OutOfMoves);
        EXPECT_EQ(shown, (std::vector<std::string>{"out-of-moves"}));
        // Half the wait must change nothing; the full wait added below then passes the end for
        // certain.
        Seconds(RegisterListInGame::OutOfMovesSeconds / 2);
        EXPECT_EQ(GameEvent::GameStatus(), GameState::OutOfMoves);
        LevelData::SetLimitAmount(c.movesAtTheEnd);  // moves bought while the text shows
        Seconds(RegisterListInGame::OutOfMovesSeconds);
        EXPECT_EQ(GameEvent::GameStatus(), c.after);
    }
    // The callback was handed over with the failure banner of the first case, the one that ended
    // with no moves.
    ASSERT_TRUE(refreshMoves);
    LevelData::SetLimitAmount(5);  // the offer sold five moves: the counter follows
    refreshMoves();
    EXPECT_EQ(list->MovesText(), "5");
}

// The launch only notes that ten moves are left; the text and the clip wait for the next entry
// into Playing. The counter text itself changes at the launch.
TEST_F(RegisterListInGameTest, TheTenMovesWarningShowsOnceAtTheReturnToPlayAfterTheTenthMoveIsLeft)
{
    LevelData::SetLimitAmount(12);
    GameEvent::SetGameStatus(GameState::Playing);
    Shoot();
    EXPECT_EQ(moves, (std::vector<std::string>{"11"}));
    EXPECT_TRUE(shown.empty());

    LevelData::SetLimitAmount(10);  // the second shot, told before play returns
    GameEvent::SetGameStatus(GameState::BlockedGame);
    Ball::OnThrew.BroadCastEvent();
    EXPECT_TRUE(shown.empty());
    GameEvent::SetGameStatus(GameState::Playing);
    EXPECT_EQ(shown, (std::vector<std::string>{"ten-moves", "clip alert"}));
    EXPECT_TRUE(list->MovesWarning());
    EXPECT_EQ(moves.back(), "10!");

    shown.clear();
    // The two shots take the count from 11 to 10 and then to 9, so it passes ten a second time
    // without a new text, while the counter keeps its warning mark.
    LevelData::SetLimitAmount(11);  // bought back above ten: no second warning in this level
    Shoot();
    Shoot();
    GameEvent::SetGameStatus(GameState::Playing);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(moves.back(), "9!");
}

// Stars and score are compared separately, so one can rise while the other stays: with 0 stars and
// 2000 points stored, a win with 1234 points stores 1 star and keeps 2000.
TEST_F(RegisterListInGameTest, TheWinAddsALifeAndKeepsOnlyBetterStarsAndScores)
{
    struct Case {
        int storedStars;
        int storedScore;
        int expectedStars;
        int expectedScore;
    };
    world.Destroy(&list->Object());  // each case brings its own scene
    world.Step(StepSeconds);
    LevelData::SetItems(testing_support::MakeLevelTestItems());
    ASSERT_TRUE(LevelData::ProcessGameDataFromString(
        "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 1000/2000/3000\nPOWERUPS 0/0/0/0\n2 2 2 2 2 2 2 2 2 2 2\n"));
    const Case cases[] = {
        {0, 0, 1, 1234},       // a first win
        {0, 2000, 1, 2000},    // more stars, lower score
        {3, 100, 3, 1234},     // fewer stars, higher score
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedStars * 10000 + c.storedScore);
        engine::World level;
        auto& controller = level.CreateObject("controller").AddComponent<mainscript>();
        auto& registration = level.CreateObject("RegisterListInGame").AddComponent<RegisterListInGame>();
        auto& music = level.CreateObject("Music");
        // Level 7 gives the keys used below: the star key pads the number to three digits, the
        // score key does not.
        controller.currentLevel = 7;
        engine::Prefs::SetInt("Won", 0);
        engine::Prefs::SetInt("Level.007.StarsCount", c.storedStars);
        engine::Prefs::SetInt("Score7", c.storedScore);
        LevelData::SetLimitAmount(0);
        level.Step(StepSeconds);  // the controller starts the level
        mainscript::Score = 1234;  // one star: the thresholds are 1000/2000/3000
        addedLives = 0;
        shown.clear();

        GameEvent::SetGameStatus(GameState::WinProccess);
        // The single life and the single "clip winSound" checked below prove that the repeat has
        // no effect.
        GameEvent::SetGameStatus(GameState::WinProccess);  // a second win test does not start it again
        EXPECT_TRUE(registration.WinStarted());
        EXPECT_FALSE(music.IsActiveSelf());
        // The limit of 100 frames, about 2 seconds, ends the loop even if the state never changes;
        // the check after it then fails instead of the test hanging.
        for (int i = 0; i < 100 && GameEvent::GameStatus() == GameState::WinProccess; ++i) level.Step(StepSeconds);

        EXPECT_EQ(GameEvent::GameStatus(), GameState::WinBanner);
        EXPECT_EQ(addedLives, 1);
        EXPECT_EQ(shown, (std::vector<std::string>{"clip winSound", "win-banner", "clip aplauds"}));
        EXPECT_EQ(engine::Prefs::GetInt("Won"), 1);
        EXPECT_EQ(engine::Prefs::GetInt("Level.007.StarsCount"), c.expectedStars);
        EXPECT_EQ(engine::Prefs::GetInt("Score7"), c.expectedScore);
        GameEvent::Reset();
    }
}

// A bound WaitAfterClose would move on to Playing at once, so a status that stays put shows that
// the binding is gone.
TEST_F(RegisterListInGameTest, LeavingTheSceneDropsEveryBinding)
{
    world.Destroy(&list->Object());
    world.Step(StepSeconds);
    LevelData::SetLimitAmount(3);
    GameEvent::SetGameStatus(GameState::PrePlayBanner);
    GameEvent::SetGameStatus(GameState::WaitAfterClose);
    Ball::OnThrew.BroadCastEvent();
    for (const auto& action : creatorBall::CreateOver) action();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitAfterClose);

    auto& next = world.CreateObject("next").AddComponent<RegisterListInGame>();  // the next scene binds its own
    GameEvent::SetGameStatus(GameState::PrePlayBanner);
    EXPECT_EQ(shown, (std::vector<std::string>{"ready-go"}));
    Ball::OnThrew.BroadCastEvent();
    EXPECT_EQ(next.MovesText(), "3");
}
