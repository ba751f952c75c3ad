#pragma once
// A state of the transition-table machine (FSMSystem): its id and the table that maps a
// transition to the id of the next state. Owned by its machine; main thread.

#include "framework/state/StateID.h"
#include "framework/state/Transition.h"

#include "engine/core/Log.h"

#include <map>

namespace NewLogic::ai {

template <typename T>
class FSMSystem;

template <typename T>
class FSMState {
public:
    explicit FSMState(StateID id) : stateID(id) {}
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;
    virtual ~FSMState() = default;

    StateID ID() const { return stateID; }
    // The machine the state was added to; nullptr before.
    FSMSystem<T>* FsmSystem() const { return fsmSystem; }

    // Maps the transition to the next state's id. The null transition, the null id and a
    // transition already mapped are refused with a logged error.
    void AddTransition(Transition trans, StateID id)
    {
        if (trans == Transition::NullTransition) {
            engine::LogError("FSMState ERROR: NullTransition is not allowed for a real transition");
            return;
        }
        if (id == StateID::NullStateID) {
            engine::LogError("FSMState ERROR: NullStateID is not allowed for a real ID");
            return;
        }
        if (map.contains(trans)) {
            engine::LogError("FSMState ERROR: State ", ToString(stateID), " already has transition ", ToString(trans),
                             "Impossible to assign to another state");
            return;
        }
        map.emplace(trans, id);
    }

    // Removes the transition; the null transition and one not in the table are logged errors.
    void DeleteTransition(Transition trans)
    {
        if (trans == Transition::NullTransition) {
            engine::LogError("FSMState ERROR: NullTransition is not allowed");
            return;
        }
        if (map.erase(trans) == 0) {
            engine::LogError("FSMState ERROR: Transition ", ToString(trans), " passed to ", ToString(stateID),
                             " was not on the state's transition list");
        }
    }

    // The id the transition leads to; NullStateID when the table has no such transition.
    StateID GetOutputState(Transition trans) const
    {
        const auto found = map.find(trans);
        return found == map.end() ? StateID::NullStateID : found->second;
    }

    virtual void DoBeforeEntering() {}
    virtual void DoBeforeLeaving() {}

private:
    friend class FSMSystem<T>;

    std::map<Transition, StateID> map;
    StateID stateID;
    FSMSystem<T>* fsmSystem = nullptr;
};

} // namespace NewLogic::ai
