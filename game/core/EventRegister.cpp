#include "game/core/EventRegister.h"

#include "engine/core/Log.h"

void GameStateBase::DoBeforeEntering()
{
    Enter.BroadCastEvent();
    EventRegister::ChangeState().BroadCastEvent(tag);
}

EventRegister& EventRegister::Instance()
{
    if (!instance) instance.reset(new EventRegister());
    return *instance;
}

void EventRegister::Clear()
{
    // An entry action may clear the register while its own state runs: the register then goes
    // at the end of that entry, not under it.
    if (!instance) return;
    if (entering > 0) {
        droppedWhileEntering.push_back(std::move(instance));
        return;
    }
    instance.reset();
}

void EventRegister::ResetChangeListeners()
{
    changeState = std::make_unique<vesk::uiframework::FEvent<GameState>>();
}

GameStateBase& EventRegister::GetState(GameState state)
{
    if (GameStateBase* found = States.GetState<GameStateBase>(state)) return *found;
    auto made = std::make_unique<GameStateBase>(state);
    GameStateBase& result = *made;
    [[maybe_unused]] const bool added = States.AddState(state, std::move(made));
    return result;
}

void EventRegister::SetState(GameState state)
{
    engine::LogInfo("currentState : ", ToString(state));
    GetState(state);
    ++entering;
    States.SetState(state);
    if (--entering == 0) droppedWhileEntering.clear();
}
