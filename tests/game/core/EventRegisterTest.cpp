/*
 * Exercises the register of per-state entry actions together with the listeners told of each
 * change. GameEvent::SetGameStatus drives both: it runs the Enter actions of the new state, then
 * tells the ChangeState listeners. Clear drops the entry bindings and sets the status to Map, but
 * leaves the change listeners subscribed.
 */
#include "game/core/EventRegister.h"

#include "game/core/GameEvent.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The status and its listeners are static, so they are reset on both sides of a test to keep them
// from reaching another.
class EventRegisterTest : public testing::Test {
protected:
    void SetUp() override { GameEvent::Reset(); }
    void TearDown() override { GameEvent::Reset(); }
};

} // namespace

TEST_F(EventRegisterTest, EntryActionsRunOnEveryEntryBeforeTheChangeIsTold)
{
    std::vector<std::string> order;
    auto banner = EventRegister::Instance().GetState(GameState::PrePlayBanner).Enter.Subscribe([&] { order.push_back("banner"); });
    auto told = EventRegister::ChangeState().Subscribe([&](GameState state) { order.push_back("told " + std::string(ToString(state))); });
    testing_support::LogCapture log;

    GameEvent::SetGameStatus(GameState::PrePlayBanner);
    GameEvent::SetGameStatus(GameState::PrePlayBanner);  // entering again shows a second banner
    GameEvent::SetGameStatus(GameState::Playing);        // a state nothing bound is created on demand

    EXPECT_EQ(order, (std::vector<std::string>{"banner", "told PrePlayBanner", "banner", "told PrePlayBanner", "told Playing"}));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"currentState : PrePlayBanner"}));
}

TEST_F(EventRegisterTest, ClearDropsEveryBindingAndReadsMapWhileChangeListenersStay)
{
    int entered = 0;
    auto binding = EventRegister::Instance().GetState(GameState::Pause).Enter.Subscribe([&] { ++entered; });
    std::vector<GameState> told;
    auto listener = EventRegister::ChangeState().Subscribe([&](GameState state) { told.push_back(state); });
    GameEvent::SetGameStatus(GameState::Pause);

    EventRegister::Clear();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);
    GameEvent::SetGameStatus(GameState::Pause);
    EXPECT_EQ(entered, 1);
    // The second Pause reaches the listener but not the dropped entry action, so entered stays at
    // 1. Clear's own return to Map is not told, or a third entry would stand between the two.
    EXPECT_EQ(told, (std::vector<GameState>{GameState::Pause, GameState::Pause}));
    binding->Release();  // the token of a dropped state object stays harmless
}

TEST_F(EventRegisterTest, AnEntryActionMayDropTheRegisterOrEnterAnotherState)
{
    // The scene's end can come from inside an entry action: the state running it must outlive it.
    auto closing = EventRegister::Instance().GetState(GameState::GameOver).Enter.Subscribe([] { EventRegister::Clear(); });
    std::vector<GameState> told;
    auto listener = EventRegister::ChangeState().Subscribe([&](GameState state) { told.push_back(state); });
    GameEvent::SetGameStatus(GameState::GameOver);
    // Map survives here because the outer change does not store GameOver again after its entry
    // actions have run.
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);

    auto onward = EventRegister::Instance().GetState(GameState::WaitAfterClose).Enter.Subscribe([] {
        GameEvent::SetGameStatus(GameState::Playing);
    });
    GameEvent::SetGameStatus(GameState::WaitAfterClose);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    // Playing comes before WaitAfterClose because the nested change finishes, listeners included,
    // inside the entry action, and only then does the outer change tell its own state. The last
    // state told is therefore not always the current one.
    EXPECT_EQ(told, (std::vector<GameState>{GameState::GameOver, GameState::Playing, GameState::WaitAfterClose}));
}
