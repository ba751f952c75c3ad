#pragma once
// The game's global state register: one state object per GameState in a tag-keyed state
// machine, each holding the entry actions the scene's registration component bound to it.
// Lazily created, dropped by Clear (scene end). Main thread only.

#include "game/core/GameState.h"

#include "framework/events/FEventRegister.h"
#include "framework/state/ModeStateBase.h"
#include "framework/state/ModeSystem.h"

#include <memory>
#include <vector>

class EventRegister;

// The state object of one GameState: entering it runs its entry actions, then tells every
// change listener which state was entered.
class GameStateBase : public ModeStateBase<GameState, EventRegister*> {
public:
    explicit GameStateBase(GameState value) : tag(value) {}

    // Entry actions; subscribe with a token so a destroyed binder drops its action.
    vesk::uiframework::FEvent<> Enter;
    // Run by StateUpdate; nothing calls it in the game.
    vesk::uiframework::FEvent<> UpdateOver;

    [[nodiscard]] GameState Tag() const { return tag; }
    void DoBeforeEntering() override;
    void StateUpdate() override { UpdateOver.BroadCastEvent(); }

private:
    GameState tag;
};

class EventRegister {
public:
    EventRegister(const EventRegister&) = delete;
    EventRegister& operator=(const EventRegister&) = delete;

    // The register, created with no state objects (state Map) on first use.
    [[nodiscard]] static EventRegister& Instance();
    // Drops the register with every state object and bound action; the state reads Map again.
    static void Clear();
    // Called with the entered state after every entry, also across Clear (the listeners are
    // not the register's; a listener drops itself through its subscription token).
    [[nodiscard]] static vesk::uiframework::FEvent<GameState>& ChangeState() { return *changeState; }
    // Forgets every change listener (tests and a new process only).
    static void ResetChangeListeners();

    // The state object of a value, created and registered when missing.
    GameStateBase& GetState(GameState state);
    // Logs "currentState : " and the name, then leaves the current state and enters the new
    // one; entering the current state again runs its entry actions again.
    void SetState(GameState state);
    [[nodiscard]] GameState Current() const { return States.StateTag(); }

    ModeSystem<GameState, EventRegister*> States{this};

private:
    EventRegister() = default;

    static inline std::unique_ptr<EventRegister> instance;
    // Registers cleared by an entry action live until the outermost switch has returned.
    static inline int entering = 0;
    static inline std::vector<std::unique_ptr<EventRegister>> droppedWhileEntering;
    static inline auto changeState = std::make_unique<vesk::uiframework::FEvent<GameState>>();
};
