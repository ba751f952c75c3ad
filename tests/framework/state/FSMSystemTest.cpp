/*
 * Drives an id-keyed state machine through adds, transitions, direct switches and deletes, and
 * checks both what it does and what it logs. A recording state reaches its owner through the
 * machine and appends a line to the owner's event list in each hook, so the list shows which hooks
 * ran and in what order. States are handed over as unique pointers, and a callback in the state's
 * destructor shows when the machine lets go of one. Refusals are checked against the exact list of
 * captured log messages, so an extra message fails a test as surely as a missing one.
 */
#include "framework/state/FSMSystem.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing_support::LogCapture;

namespace {

using NewLogic::ai::StateID;
using NewLogic::ai::Transition;

// The machine is given only a pointer to this owner. Each test declares the actor before the
// machine, so it is destroyed after it and the hooks can't write into a dead list.
struct Actor {
    std::vector<std::string> events;
};

using Machine = NewLogic::ai::FSMSystem<Actor*>;

class RecordingState : public NewLogic::ai::FSMState<Actor*> {
public:
    explicit RecordingState(StateID id) : FSMState(id) {}
    // The callbacks set flags that are locals of a test declared after the machine, so a state
    // that carries one has to be destroyed before the test returns.
    ~RecordingState() override
    {
        if (onDestroyed) onDestroyed();
    }

    // Works only once the state has been added, because the path to the event list runs through
    // the machine that AddState gives it.
    void DoBeforeEntering() override { FsmSystem()->Owner()->events.push_back("enter " + ToString(ID())); }
    void DoBeforeLeaving() override { FsmSystem()->Owner()->events.push_back("leave " + ToString(ID())); }

    std::function<void()> onDestroyed;
};

// Pass both the transition and its target or neither. Without a target no transition is added, and
// the state has no way out through PerformTransition.
std::unique_ptr<RecordingState> MakeState(StateID id, Transition trans = Transition::NullTransition,
                                          StateID next = StateID::NullStateID)
{
    auto state = std::make_unique<RecordingState>(id);
    if (next != StateID::NullStateID) state->AddTransition(trans, next);
    return state;
}

TEST(FSMSystemTest, FirstStateAddedBecomesCurrentWithoutItsEnterHook)
{
    Actor actor;
    Machine machine(&actor);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.CurrentStateID(), StateID::NullStateID);

    auto init = MakeState(StateID::InitStateID);
    // The raw pointer is taken before the move, since the unique pointer is empty afterwards.
    RecordingState* const initState = init.get();
    EXPECT_TRUE(machine.AddState(std::move(init)));
    EXPECT_TRUE(machine.AddState(MakeState(StateID::WalkStateID)));

    EXPECT_EQ(machine.CurrentState(), initState);
    EXPECT_EQ(machine.CurrentStateID(), StateID::InitStateID);
    EXPECT_EQ(initState->FsmSystem(), &machine);
    // Becoming current by being the first one added is not a switch, so no "enter InitStateID" is
    // recorded.
    EXPECT_TRUE(actor.events.empty());
}

TEST(FSMSystemTest, StateWithAPresentIdIsRefused)
{
    LogCapture log;
    Actor actor;
    Machine machine(&actor);
    machine.AddState(MakeState(StateID::InitStateID));
    bool isDestroyed = false;
    auto duplicate = MakeState(StateID::InitStateID);
    duplicate->onDestroyed = [&] { isDestroyed = true; };

    EXPECT_FALSE(machine.AddState(std::move(duplicate)));

    // The flag is already set while the moved-from pointer is still in scope, so AddState takes
    // ownership even of a state it refuses and destroys it before returning.
    EXPECT_TRUE(isDestroyed);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "FSM ERROR: Impossible to add state InitStateID because state has already been added"}));
}

TEST(FSMSystemTest, TransitionLeavesTheCurrentStateAndEntersItsTarget)
{
    Actor actor;
    Machine machine(&actor);
    // The mapping belongs to the state being left: START_GAME is looked up in InitStateID, and
    // WalkStateID needs none to be a target.
    machine.AddState(MakeState(StateID::InitStateID, Transition::START_GAME, StateID::WalkStateID));
    machine.AddState(MakeState(StateID::WalkStateID));

    machine.PerformTransition(Transition::START_GAME);

    EXPECT_EQ(machine.CurrentStateID(), StateID::WalkStateID);
    EXPECT_EQ(machine.CurrentState()->ID(), StateID::WalkStateID);
    EXPECT_EQ(actor.events, (std::vector<std::string>{"leave InitStateID", "enter WalkStateID"}));
}

TEST(FSMSystemTest, RefusedSwitchesAreLoggedAndChangeNothing)
{
    // Each action gets a fresh machine whose only state has no transitions. That is why START_GAME
    // counts as unmapped here and ends in the same message as asking for the null id directly.
    struct Case { const char* name; std::function<void(Machine&)> act; const char* expectedLog; };
    const Case cases[] = {
        {"null transition", [](Machine& m) { m.PerformTransition(Transition::NullTransition); },
         "FSM ERROR: NullTransition is not allowed for a real transition"},
        {"unmapped transition", [](Machine& m) { m.PerformTransition(Transition::START_GAME); },
         "FSM ERROR: Cannot change to Null State!"},
        {"null id", [](Machine& m) { m.SetCurrentState(StateID::NullStateID); }, "FSM ERROR: Cannot change to Null State!"},
        {"delete null id", [](Machine& m) { m.DeleteState(StateID::NullStateID); },
         "FSM ERROR: NullStateID is not allowed for a real state"},
        {"delete absent id", [](Machine& m) { m.DeleteState(StateID::DeadStateID); },
         "FSM ERROR: Impossible to delete state DeadStateID. It was not on the list of states"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Actor actor;
        Machine machine(&actor);
        machine.AddState(MakeState(StateID::InitStateID));
        // The cast holds because MakeState creates nothing but RecordingState objects.
        RecordingState* const initState = static_cast<RecordingState*>(machine.CurrentState());

        c.act(machine);

        EXPECT_EQ(machine.CurrentState(), initState);
        EXPECT_EQ(machine.CurrentStateID(), StateID::InitStateID);
        EXPECT_TRUE(actor.events.empty());
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{c.expectedLog}));
    }
}

// With no current state there are no transitions to look in, so the request ends like an unmapped
// one: one log line, no crash and still no current state.
TEST(FSMSystemTest, TransitionWithoutAnyStateReadsAsTheNullState)
{
    LogCapture log;
    Actor actor;
    Machine machine(&actor);

    machine.PerformTransition(Transition::START_GAME);

    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"FSM ERROR: Cannot change to Null State!"}));
}

// The id and the state can disagree. After this call the machine reports DeadStateID while
// CurrentState still returns the InitStateID object, and neither hook has run, so code that reads
// the id can't assume it describes the current object.
TEST(FSMSystemTest, IdWithoutAStateChangesOnlyTheCurrentId)
{
    Actor actor;
    Machine machine(&actor);
    machine.AddState(MakeState(StateID::InitStateID));
    auto* const initState = machine.CurrentState();

    machine.SetCurrentState(StateID::DeadStateID);

    EXPECT_EQ(machine.CurrentStateID(), StateID::DeadStateID);
    EXPECT_EQ(machine.CurrentState(), initState);
    EXPECT_TRUE(actor.events.empty());
}

// DeleteState takes the state off the list, but the machine keeps the object alive while it is
// current. Its own transitions still work, so START_GAME leads on to WalkStateID, its leave hook
// runs, and only then is it destroyed.
TEST(FSMSystemTest, DeletedCurrentStateStaysCurrentUntilTheMachineSwitches)
{
    Actor actor;
    Machine machine(&actor);
    bool isInitDestroyed = false;
    auto init = MakeState(StateID::InitStateID, Transition::START_GAME, StateID::WalkStateID);
    init->onDestroyed = [&] { isInitDestroyed = true; };
    machine.AddState(std::move(init));
    machine.AddState(MakeState(StateID::WalkStateID));

    machine.DeleteState(StateID::InitStateID);

    EXPECT_FALSE(isInitDestroyed);
    EXPECT_EQ(machine.CurrentState()->ID(), StateID::InitStateID);

    machine.PerformTransition(Transition::START_GAME);

    EXPECT_TRUE(isInitDestroyed);
    EXPECT_EQ(machine.CurrentState()->ID(), StateID::WalkStateID);
    EXPECT_EQ(actor.events, (std::vector<std::string>{"leave InitStateID", "enter WalkStateID"}));
}

} // namespace
