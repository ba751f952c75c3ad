#pragma once
// The holder of the game's current state: every module reads it through GameStatus() and changes
// it through SetGameStatus(), which tells every change listener (also when the value does not
// change, so a state can be entered again). Process-wide, main thread only.

#include "game/core/GameState.h"

#include "framework/events/FEventRegister.h"

#include <memory>

class GameEvent {
public:
    GameEvent() = delete;

    // Map until the first change and again after Reset().
    [[nodiscard]] static GameState GameStatus() { return current; }
    // Logs "currentState : " and the state's name, stores it, then raises StatusChanged.
    static void SetGameStatus(GameState state);
    // Called with the entered state after every SetGameStatus.
    [[nodiscard]] static vesk::uiframework::FEvent<GameState>& StatusChanged() { return *changed; }
    // Back to Map with no listeners (the game scene's end, and tests).
    static void Reset();

private:
    static inline GameState current = GameState::Map;
    // Replaced, not emptied, by Reset: a subscription token of the old register stays harmless.
    static inline auto changed = std::make_unique<vesk::uiframework::FEvent<GameState>>();
};
