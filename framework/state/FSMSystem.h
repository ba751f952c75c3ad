#pragma once
// The transition-table state machine: owns a list of FSMStates with distinct ids and moves
// between them by the current state's transitions. The owner is reachable by every state.
// Main thread.

#include "framework/state/FSMState.h"
#include "framework/state/StateID.h"
#include "framework/state/Transition.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace NewLogic::ai {

template <typename T>
class FSMSystem {
public:
    using State = FSMState<T>;

    explicit FSMSystem(T owner) : ownerValue(std::move(owner)) {}
    FSMSystem(const FSMSystem&) = delete;
    FSMSystem& operator=(const FSMSystem&) = delete;

    // The id last switched to; it changes even when no state has that id.
    StateID CurrentStateID() const { return currentStateID; }
    // nullptr until the first state is added. A deleted current state stays current (and
    // alive) until the machine switches to another state.
    State* CurrentState() const { return currentState; }
    const T& Owner() const { return ownerValue; }

    // Adds the state and gives it this machine; the first state added becomes current without
    // its enter hook. A state whose id is present is refused (logged, destroyed, false).
    bool AddState(std::unique_ptr<State> s)
    {
        BUBBLES_ASSERT(s != nullptr);
        if (Find(s->ID()) != states.end()) {
            engine::LogError("FSM ERROR: Impossible to add state ", ToString(s->ID()),
                             " because state has already been added");
            return false;
        }
        s->fsmSystem = this;
        states.push_back(std::move(s));
        if (states.size() == 1) {
            currentState = states.front().get();
            currentStateID = currentState->ID();
            deletedCurrent.reset();   // a deleted current state is replaced without hooks
        }
        return true;
    }

    // Removes the state with the id; the null id and an absent id are logged errors.
    void DeleteState(StateID id)
    {
        if (id == StateID::NullStateID) {
            engine::LogError("FSM ERROR: NullStateID is not allowed for a real state");
            return;
        }
        const auto found = Find(id);
        if (found == states.end()) {
            engine::LogError("FSM ERROR: Impossible to delete state ", ToString(id), ". It was not on the list of states");
            return;
        }
        if (found->get() == currentState) deletedCurrent = std::move(*found);
        states.erase(found);
    }

    // Follows the current state's transition; one it does not have leads to the null id, which
    // is refused. Without any state there is nothing to follow, which reads the same way.
    void PerformTransition(Transition trans)
    {
        if (trans == Transition::NullTransition) {
            engine::LogError("FSM ERROR: NullTransition is not allowed for a real transition");
            return;
        }
        SetCurrentState(currentState != nullptr ? currentState->GetOutputState(trans) : StateID::NullStateID);
    }

    // Sets the current id; when a state has it, leaves the current state and enters that one.
    void SetCurrentState(StateID id)
    {
        if (id == StateID::NullStateID) {
            engine::LogError("FSM ERROR: Cannot change to Null State!");
            return;
        }
        currentStateID = id;
        if (Find(id) == states.end()) return;
        if (currentState != nullptr) currentState->DoBeforeLeaving();
        // The left state, when it was deleted while current, lives until the switch is done.
        std::unique_ptr<State> left = currentState == deletedCurrent.get() ? std::move(deletedCurrent) : nullptr;
        // The leave hook may have changed the list, so the id is looked up again.
        const auto found = Find(id);
        if (found == states.end()) {
            if (left) deletedCurrent = std::move(left);
            return;
        }
        currentState = found->get();
        currentState->DoBeforeEntering();
    }

private:
    auto Find(StateID id) { return std::ranges::find(states, id, &State::ID); }

    T ownerValue;   // first, so that it outlives the states
    std::vector<std::unique_ptr<State>> states;
    StateID currentStateID = StateID::NullStateID;
    State* currentState = nullptr;
    std::unique_ptr<State> deletedCurrent;   // set only while a deleted state is still current
};

} // namespace NewLogic::ai
