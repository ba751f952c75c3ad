#pragma once
// The game's current state as every module reads and changes it: GameStatus() is the state
// register's current tag and SetGameStatus() enters a state there, running its entry actions
// and then telling every change listener (also when the value does not change, so a state can
// be entered again). Process-wide, main thread only.

#include "game/core/EventRegister.h"
#include "game/core/GameState.h"

#include "framework/events/FEventRegister.h"

class GameEvent {
public:
    GameEvent() = delete;

    // Map until the first change and again after the register is dropped.
    [[nodiscard]] static GameState GameStatus() { return EventRegister::Instance().Current(); }
    // Logs "currentState : " and the state's name, enters it, then raises StatusChanged.
    static void SetGameStatus(GameState state) { EventRegister::Instance().SetState(state); }
    // Called with the entered state after every SetGameStatus.
    [[nodiscard]] static vesk::uiframework::FEvent<GameState>& StatusChanged() { return EventRegister::ChangeState(); }
    // Back to Map with no bound actions and no listeners (tests and a new process).
    static void Reset();
};
