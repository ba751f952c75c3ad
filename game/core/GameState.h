#pragma once
// The sixteen global states of the game, with the numbers other modules store and compare.
// WaitForTarget2 is never entered; shots and the launcher treat it like Playing.

#include <string_view>

enum class GameState {
    Map = 0,
    PlayMenu = 1,
    Playing = 2,
    OutOfMoves = 3,
    GameOver = 4,
    PreFailed = 5,
    Pause = 6,
    WinProccess = 7,
    WinBanner = 8,
    WinMenu = 9,
    WaitForPopup = 10,
    WaitAfterClose = 11,
    BlockedGame = 12,
    Tutorial = 13,
    PrePlayBanner = 14,
    WaitForTarget2 = 15,
};

// The member's name ("WinProccess"); "" for a number that names no member.
std::string_view ToString(GameState state);
