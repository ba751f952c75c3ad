#pragma once
// The transitions of the transition-table state machine (FSMSystem), and their names for messages.

#include <string>

namespace NewLogic::ai {

enum class Transition { NullTransition = 0, START_GAME };

// The enumerator's name; a value outside the list as its number.
inline std::string ToString(Transition transition)
{
    switch (transition) {
    case Transition::NullTransition: return "NullTransition";
    case Transition::START_GAME: return "START_GAME";
    }
    return std::to_string(static_cast<int>(transition));
}

} // namespace NewLogic::ai
