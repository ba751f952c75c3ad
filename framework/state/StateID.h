#pragma once
// The state ids of the transition-table state machine (FSMSystem), and their names for messages.

#include <string>

namespace NewLogic::ai {

enum class StateID { NullStateID = 0, InitStateID, WalkStateID, AttackStateID, DeadStateID };

// The enumerator's name; a value outside the list as its number.
inline std::string ToString(StateID id)
{
    switch (id) {
    case StateID::NullStateID: return "NullStateID";
    case StateID::InitStateID: return "InitStateID";
    case StateID::WalkStateID: return "WalkStateID";
    case StateID::AttackStateID: return "AttackStateID";
    case StateID::DeadStateID: return "DeadStateID";
    }
    return std::to_string(static_cast<int>(id));
}

} // namespace NewLogic::ai
