/*
 * Turns a state into its name through a table indexed by the state's number.
 */
#include "game/core/GameState.h"

#include <array>

std::string_view ToString(GameState state)
{
    // Must keep the enum's order: 7 gives "WinProccess".
    static constexpr std::array<std::string_view, 16> Names{
        "Map",     "PlayMenu",     "Playing",        "OutOfMoves",  "GameOver", "PreFailed",
        "Pause",   "WinProccess",  "WinBanner",      "WinMenu",     "WaitForPopup",
        "WaitAfterClose", "BlockedGame", "Tutorial", "PrePlayBanner", "WaitForTarget2",
    };
    // A negative number becomes a huge index and so fails the bounds check too.
    const auto index = static_cast<std::size_t>(state);
    return index < Names.size() ? Names[index] : std::string_view{};
}
