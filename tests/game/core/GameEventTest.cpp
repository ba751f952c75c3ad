/*
 * Checks the game status store: the numbers and names of the states, the notice and log line that
 * follow a change, and what Reset clears. SetGameStatus stores the value before it tells the
 * listeners, and it tells them even when the state is the same. Reset returns to Map and drops the
 * listeners.
 */
#include "game/core/GameEvent.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Status and listeners are static and outlive a test, so each one starts and ends with a reset.
class GameEventTest : public testing::Test {
protected:
    void SetUp() override { GameEvent::Reset(); }
    void TearDown() override { GameEvent::Reset(); }
};

} // namespace

TEST(GameStateTest, EveryStateHasItsNumberAndName)
{
    struct Case {
        GameState state;
        int number;
        const char* name;
    };
    // The numbers are written out so that inserting or reordering a state fails here instead of
    // silently shifting the values after it.
    const Case cases[] = {
        {GameState::Map, 0, "Map"},
        {GameState::PlayMenu, 1, "PlayMenu"},
        {GameState::Playing, 2, "Playing"},
        {GameState::OutOfMoves, 3, "OutOfMoves"},
        {GameState::GameOver, 4, "GameOver"},
        {GameState::PreFailed, 5, "PreFailed"},
        {GameState::Pause, 6, "Pause"},
        {GameState::WinProccess, 7, "WinProccess"},
        {GameState::WinBanner, 8, "WinBanner"},
        {GameState::WinMenu, 9, "WinMenu"},
        {GameState::WaitForPopup, 10, "WaitForPopup"},
        {GameState::WaitAfterClose, 11, "WaitAfterClose"},
        {GameState::BlockedGame, 12, "BlockedGame"},
        {GameState::Tutorial, 13, "Tutorial"},
        {GameState::PrePlayBanner, 14, "PrePlayBanner"},
        {GameState::WaitForTarget2, 15, "WaitForTarget2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.state), c.number);
        EXPECT_EQ(ToString(c.state), c.name);
    }
    // 16 is one past the last state in the table, so ToString has to cope with a value that has no
    // name.
    EXPECT_EQ(ToString(static_cast<GameState>(16)), "");
}

TEST_F(GameEventTest, ChangesAreLoggedAndToldAlsoWhenTheStateIsEnteredAgain)
{
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);
    std::vector<GameState> told;
    GameEvent::StatusChanged().AddEventHandler([&](GameState state) {
        told.push_back(state);
        EXPECT_EQ(GameEvent::GameStatus(), state);  // the value is stored before anyone is told
    });
    testing_support::LogCapture log;

    GameEvent::SetGameStatus(GameState::PrePlayBanner);
    GameEvent::SetGameStatus(GameState::PrePlayBanner);
    GameEvent::SetGameStatus(GameState::Playing);

    // Three calls give three entries: the repeated PrePlayBanner is not merged with the first.
    EXPECT_EQ(told, (std::vector<GameState>{GameState::PrePlayBanner, GameState::PrePlayBanner, GameState::Playing}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"currentState : Playing"}));
}

TEST_F(GameEventTest, ResetGoesBackToMapAndForgetsTheListeners)
{
    bool told = false;
    std::unique_ptr<vesk::uiframework::IRelease> token = GameEvent::StatusChanged().Subscribe([&](GameState) { told = true; });
    GameEvent::SetGameStatus(GameState::Pause);
    // The Pause change has just set the flag. Without clearing it, the final check could not tell
    // a dropped listener from one that was still called.
    told = false;

    GameEvent::Reset();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);
    GameEvent::SetGameStatus(GameState::Playing);
    EXPECT_FALSE(told);
    token->Release();  // a token of the dropped register stays harmless
}
