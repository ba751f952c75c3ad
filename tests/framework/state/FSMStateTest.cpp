/*
 * Checks the transition table of a single FSM state, without a surrounding system. Refused
 * operations do not throw: they log one error and leave the table as it was, so the tests compare
 * both the log and the mapping. Lookups that find nothing answer NullStateID, which is why that
 * value cannot be a target. The table-driven tests build a fresh state and log for each case, so
 * cases cannot affect one another.
 */
#include "framework/state/FSMState.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::LogCapture;

namespace {

using NewLogic::ai::StateID;
using NewLogic::ai::Transition;
using State = NewLogic::ai::FSMState<int>;

TEST(FSMStateTest, EnumerationsPrintTheirNames)
{
    // The value 9 has no enumerator, and its case expects the bare number instead of a name.
    struct Case { std::string text; const char* expected; };
    const Case cases[] = {
        {ToString(StateID::NullStateID), "NullStateID"},
        {ToString(StateID::InitStateID), "InitStateID"},
        {ToString(StateID::WalkStateID), "WalkStateID"},
        {ToString(StateID::AttackStateID), "AttackStateID"},
        {ToString(StateID::DeadStateID), "DeadStateID"},
        {ToString(static_cast<StateID>(9)), "9"},
        {ToString(Transition::NullTransition), "NullTransition"},
        {ToString(Transition::START_GAME), "START_GAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(FSMStateTest, AddTransitionRefusesNullsAndDuplicates)
{
    struct Case { Transition trans; StateID id; const char* expectedLog; };
    const Case cases[] = {
        {Transition::NullTransition, StateID::DeadStateID,
         "FSMState ERROR: NullTransition is not allowed for a real transition"},
        {Transition::START_GAME, StateID::NullStateID, "FSMState ERROR: NullStateID is not allowed for a real ID"},
        {Transition::START_GAME, StateID::DeadStateID,
         "FSMState ERROR: State WalkStateID already has transition START_GAMEImpossible to assign to another state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedLog);
        LogCapture log;
        State state(StateID::WalkStateID);
        // Gives the cases a mapping to threaten: START_GAME leads to AttackStateID, and must still
        // do so after the refused call.
        state.AddTransition(Transition::START_GAME, StateID::AttackStateID);

        state.AddTransition(c.trans, c.id);

        EXPECT_EQ(state.GetOutputState(Transition::START_GAME), StateID::AttackStateID);
        // Compares the whole log, so an extra message would fail as well as a missing one.
        EXPECT_EQ(log.Entries(), (std::vector<LogCapture::Entry>{{engine::LogLevel::Error, c.expectedLog}}));
    }
}

TEST(FSMStateTest, OutputStateIsTheMappedIdOrNull)
{
    State state(StateID::InitStateID);
    EXPECT_EQ(state.GetOutputState(Transition::START_GAME), StateID::NullStateID);

    state.AddTransition(Transition::START_GAME, StateID::WalkStateID);

    EXPECT_EQ(state.GetOutputState(Transition::START_GAME), StateID::WalkStateID);
    EXPECT_EQ(state.GetOutputState(Transition::NullTransition), StateID::NullStateID);
    // A state that was never added to a system has no owner to point to.
    EXPECT_EQ(state.FsmSystem(), nullptr);
}

TEST(FSMStateTest, DeleteTransitionRemovesOnlyAMappedRealTransition)
{
    // A null expectedLog stands for a deletion that succeeds silently.
    struct Case { bool isMapped; Transition trans; const char* expectedLog; };
    const Case cases[] = {
        {true, Transition::START_GAME, nullptr},
        {true, Transition::NullTransition, "FSMState ERROR: NullTransition is not allowed"},
        {false, Transition::START_GAME,
         "FSMState ERROR: Transition START_GAME passed to DeadStateID was not on the state's transition list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedLog ? c.expectedLog : "mapped");
        LogCapture log;
        State state(StateID::DeadStateID);
        if (c.isMapped) state.AddTransition(Transition::START_GAME, StateID::InitStateID);

        state.DeleteTransition(c.trans);

        // The mapping survives only if it existed and the deletion was refused. The three cases
        // give false, true and false: deleted, refused for NullTransition, and never mapped.
        const bool isStillMapped = c.isMapped && c.expectedLog != nullptr;
        EXPECT_EQ(state.GetOutputState(Transition::START_GAME),
                  isStillMapped ? StateID::InitStateID : StateID::NullStateID);
        EXPECT_EQ(log.Messages(), c.expectedLog ? std::vector<std::string>{c.expectedLog} : std::vector<std::string>{});
    }
}

} // namespace
