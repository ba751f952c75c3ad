/*
 * Tests a state machine whose states are registered under a tag of a caller-chosen type, here an
 * enum or a string. Recording states write their hooks into the owner's event list and can report
 * their destruction, which makes hook order and lifetime visible. A state is first registered with
 * AddState and becomes current only through SetState, which leaves the old state and then enters
 * the new one. Requests that can't be met leave the current state in place and are checked through
 * the captured log.
 */
#include "framework/state/ModeSystem.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing_support::LogCapture;

namespace {

enum class GameTag { Menu, Playing, Won };

// Has to stay in the same namespace as GameTag: TagText finds it by argument-dependent lookup,
// which searches the namespace of the argument's type.
std::string ToString(GameTag tag)
{
    switch (tag) {
    case GameTag::Menu: return "Menu";
    case GameTag::Playing: return "Playing";
    case GameTag::Won: return "Won";
    }
    // Reached only by a value outside the three enumerators. Leaving out a default case lets
    // compilers warn when a new tag isn't handled.
    return "?";
}

// Has no ToString on purpose, so that TagText must fall back to the underlying number.
enum class PlainTag { First, Second, Third };

struct Game {
    std::vector<std::string> events;
};

using Machine = ModeSystem<GameTag, Game*>;

// Writes its hooks into the owner's event list; can report its own destruction.
class RecordingState : public ModeStateBase<GameTag, Game*> {
public:
    // The default name lets AddState<RecordingState>(tag) build one without arguments.
    explicit RecordingState(std::string stateName = "state") : name(std::move(stateName)) {}
    ~RecordingState() override
    {
        // Passes the state itself, so the callback can still query it. In this destructor's body
        // the members and the base class are intact.
        if (onDestroyed) onDestroyed(*this);
    }

    // Owner() is reached through the machine, so the hooks need a state that has been added.
    void DoBeforeLeaving() override { Owner()->events.push_back("leave " + name); }
    void DoBeforeEntering() override { Owner()->events.push_back("enter " + name); }

    std::string name;
    std::function<void(const RecordingState&)> onDestroyed;
};

// A second, unrelated state type, used where a typed add or lookup must not yield a
// RecordingState.
class OtherState : public ModeStateBase<GameTag, Game*> {};

TEST(ModeSystemTest, TagTextUsesToStringFoundByLookupElseTheValueItself)
{
    struct Case { std::string text; const char* expected; };
    // Third is the third enumerator counted from zero, hence "2". A string tag passes through
    // unchanged and a plain integer is printed as digits.
    const Case cases[] = {
        {TagText(GameTag::Playing), "Playing"},
        {TagText(PlainTag::Third), "2"},
        {TagText(std::string("menu")), "menu"},
        {TagText(7), "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(ModeSystemTest, SwitchingLeavesTheCurrentStateThenEntersTheNext)
{
    Game game;
    Machine machine(&game);
    machine.AddState(GameTag::Menu, std::make_unique<RecordingState>("menu"));
    machine.AddState(GameTag::Playing, std::make_unique<RecordingState>("playing"));
    // Two states are registered by now, yet none is current: adding alone never selects one.
    EXPECT_EQ(machine.CurrentState(), nullptr);

    machine.SetState(GameTag::Menu);
    machine.SetState(GameTag::Playing);

    // The first switch has nothing to leave, so it records just "enter menu". The second adds the
    // leave and enter pair.
    EXPECT_EQ(game.events, (std::vector<std::string>{"enter menu", "leave menu", "enter playing"}));
    EXPECT_EQ(machine.StateTag(), GameTag::Playing);
    EXPECT_EQ(machine.CurrentState(), machine.GetState<RecordingState>(GameTag::Playing));
}

// There is no shortcut for switching to the state that is already current. Code that calls
// SetState repeatedly with the same tag restarts that state each time.
TEST(ModeSystemTest, SettingTheCurrentStateAgainLeavesAndReentersIt)
{
    Game game;
    Machine machine(&game);
    machine.AddState(GameTag::Menu, std::make_unique<RecordingState>("menu"));
    machine.SetState(GameTag::Menu);
    // Drops the "enter menu" of the setup, so that the check below sees only the second call.
    game.events.clear();

    machine.SetState(GameTag::Menu);

    EXPECT_EQ(game.events, (std::vector<std::string>{"leave menu", "enter menu"}));
}

TEST(ModeSystemTest, UnregisteredTagIsLoggedWithItsNameAndChangesNothing)
{
    LogCapture log;
    Game game;
    Machine machine(&game);
    machine.AddState(GameTag::Menu, std::make_unique<RecordingState>("menu"));
    machine.SetState(GameTag::Menu);
    game.events.clear();

    machine.SetState(GameTag::Won);

    // The message ends in the tag's text, so an enum with its own ToString shows up as "Won" and
    // not as 2.
    EXPECT_EQ(log.Entries(), (std::vector<LogCapture::Entry>{{engine::LogLevel::Error, "不存在状态:Won"}}));
    EXPECT_TRUE(game.events.empty());
    EXPECT_EQ(machine.StateTag(), GameTag::Menu);
    EXPECT_EQ(machine.CurrentState(), machine.GetState<RecordingState>(GameTag::Menu));
}

// Both forms of AddState refuse a taken tag, each with one log line: the one that takes a pointer
// returns false, the one that builds the state returns nullptr.
TEST(ModeSystemTest, TakenTagKeepsTheFirstStateAndNeverGivesTheSecondTheMachine)
{
    LogCapture log;
    Game game;
    Machine machine(&game);
    RecordingState* const first = machine.AddState<RecordingState>(GameTag::Menu);
    bool isSecondDestroyed = false;
    // Starts as true, so the check below can pass only if the destructor callback ran and saw no
    // machine.
    bool didSecondHaveMachine = true;
    auto second = std::make_unique<RecordingState>("second");
    second->onDestroyed = [&](const RecordingState& state) {
        isSecondDestroyed = true;
        // Read during destruction, this shows that the tag is checked before the machine is
        // attached to the state.
        didSecondHaveMachine = state.MSystem() != nullptr;
    };

    EXPECT_FALSE(machine.AddState(GameTag::Menu, std::move(second)));
    EXPECT_EQ(machine.AddState<OtherState>(GameTag::Menu), nullptr);

    EXPECT_TRUE(isSecondDestroyed);
    EXPECT_FALSE(didSecondHaveMachine);
    EXPECT_EQ(machine.GetState<RecordingState>(GameTag::Menu), first);
    EXPECT_EQ(first->MSystem(), &machine);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"已存在不要重复添加", "已存在不要重复添加"}));
}

// Two kinds of miss are told apart. An unregistered tag gives nullptr silently, so GetState can be
// used to probe; a registered state of another type gives nullptr and logs an error.
TEST(ModeSystemTest, GetStateGivesTheTypedStateOrNullptr)
{
    LogCapture log;
    Game game;
    Machine machine(&game);
    RecordingState* const menu = machine.AddState<RecordingState>(GameTag::Menu);

    EXPECT_EQ(machine.GetState<RecordingState>(GameTag::Menu), menu);
    // Comparing addresses shows that the state returns the machine's own owner variable by
    // reference and keeps no second copy.
    EXPECT_EQ(&menu->Owner(), &machine.Owner());
    EXPECT_EQ(menu->Owner(), &game);
    EXPECT_EQ(machine.GetState<RecordingState>(GameTag::Won), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(machine.GetState<OtherState>(GameTag::Menu), nullptr);
    // Must be an ASSERT, because the next line would index an empty list if nothing had been
    // logged.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
}

TEST(ModeSystemTest, DeletingAnUnregisteredTagIsLogged)
{
    LogCapture log;
    Game game;
    Machine machine(&game);

    machine.DeleteState(GameTag::Won);

    EXPECT_EQ(log.Entries(), (std::vector<LogCapture::Entry>{{engine::LogLevel::Error, "不存在"}}));
}

// Deletion ends the registration, not the life of the current state. GetState and SetState no
// longer find the tag, while CurrentState still returns the object until a switch to another
// registered state leaves and destroys it.
TEST(ModeSystemTest, DeletedCurrentStateStaysCurrentUntilTheNextSwitchLeavesIt)
{
    LogCapture log;
    Game game;
    Machine machine(&game);
    machine.AddState(GameTag::Playing, std::make_unique<RecordingState>("playing"));
    auto menu = std::make_unique<RecordingState>("menu");
    bool isMenuDestroyed = false;
    menu->onDestroyed = [&](const RecordingState&) { isMenuDestroyed = true; };
    // Kept for comparison only, as GetState can't supply the pointer once the tag is deleted.
    RecordingState* const menuState = menu.get();
    machine.AddState(GameTag::Menu, std::move(menu));
    machine.SetState(GameTag::Menu);

    machine.DeleteState(GameTag::Menu);

    EXPECT_FALSE(isMenuDestroyed);
    EXPECT_EQ(machine.CurrentState(), menuState);
    EXPECT_EQ(machine.GetState<RecordingState>(GameTag::Menu), nullptr);
    machine.SetState(GameTag::Menu);   // no longer registered: nothing changes
    EXPECT_EQ(machine.CurrentState(), menuState);

    machine.SetState(GameTag::Playing);

    EXPECT_TRUE(isMenuDestroyed);
    EXPECT_EQ(game.events, (std::vector<std::string>{"enter menu", "leave menu", "enter playing"}));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"不存在状态:Menu"}));
}

// Nothing holds on to a state that isn't current, so DeleteState destroys it before returning and
// no hook runs.
TEST(ModeSystemTest, DeletedStateThatIsNotCurrentIsDestroyedAtOnce)
{
    Game game;
    Machine machine(&game);
    machine.AddState(GameTag::Playing, std::make_unique<RecordingState>("playing"));
    auto menu = std::make_unique<RecordingState>("menu");
    bool isMenuDestroyed = false;
    menu->onDestroyed = [&](const RecordingState&) { isMenuDestroyed = true; };
    machine.AddState(GameTag::Menu, std::move(menu));
    machine.SetState(GameTag::Playing);

    machine.DeleteState(GameTag::Menu);

    EXPECT_TRUE(isMenuDestroyed);
    EXPECT_EQ(machine.CurrentState(), machine.GetState<RecordingState>(GameTag::Playing));
}

// A state that, as it is left, removes the state the machine is switching to.
class RemovingState : public ModeStateBase<GameTag, Game*> {
public:
    void DoBeforeLeaving() override { MSystem()->DeleteState(GameTag::Won); }
};

// SetState has to look for its target after the leave hook, since the hook may change the
// registered states. Here leaving Menu deletes Won, so the switch ends with the same message as
// for an unknown tag. Menu stays current although its leave hook has already run.
TEST(ModeSystemTest, TargetRemovedByTheLeaveHookIsNotEntered)
{
    LogCapture log;
    Game game;
    Machine machine(&game);
    machine.AddState<RemovingState>(GameTag::Menu);
    machine.AddState(GameTag::Won, std::make_unique<RecordingState>("won"));
    machine.SetState(GameTag::Menu);

    machine.SetState(GameTag::Won);

    // Stays empty because RemovingState records nothing and the "won" state is never entered.
    EXPECT_TRUE(game.events.empty());
    EXPECT_EQ(machine.CurrentState(), machine.GetState<RemovingState>(GameTag::Menu));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"不存在状态:Won"}));
}

TEST(ModeSystemTest, StringTagsWork)
{
    LogCapture log;
    Game game;
    ModeSystem<std::string, Game*> machine(&game);
    // ModeStateBase is used directly as the state type, so a state without behaviour needs no
    // subclass.
    machine.AddState<ModeStateBase<std::string, Game*>>("menu");

    machine.SetState("menu");
    machine.SetState("shop");

    // The failed switch to "shop" must not overwrite the stored tag.
    EXPECT_EQ(machine.StateTag(), "menu");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"不存在状态:shop"}));
}

} // namespace
