#include "game/core/GameEvent.h"

#include "engine/core/Log.h"

void GameEvent::SetGameStatus(GameState state)
{
    engine::LogInfo("currentState : ", ToString(state));
    current = state;
    changed->BroadCastEvent(state);
}

void GameEvent::Reset()
{
    current = GameState::Map;
    changed = std::make_unique<vesk::uiframework::FEvent<GameState>>();
}
