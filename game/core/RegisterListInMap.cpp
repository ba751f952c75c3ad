#include "game/core/RegisterListInMap.h"

#include "game/core/EventRegister.h"
#include "game/core/GameEvent.h"
#include "game/core/RegisterListInGame.h"

#include "engine/prefs/Prefs.h"

void RegisterListInMap::OnEnable()
{
    EventRegister& states = EventRegister::Instance();
    bindings.push_back(states.GetState(GameState::Map).Enter.Subscribe([] {
        if (engine::Prefs::GetInt("Won", 0) == 1) engine::Prefs::SetInt("Won", 0);
    }));
    bindings.push_back(states.GetState(GameState::PlayMenu).Enter.Subscribe([] {
        if (RegisterListInGame::Views.openLevelPanel) RegisterListInGame::Views.openLevelPanel();
    }));
}

void RegisterListInMap::Start()
{
    // The map has loaded: the game is on the map again.
    GameEvent::SetGameStatus(GameState::Map);
}

void RegisterListInMap::OnDisable()
{
    // A token ends its subscription only when released, not when it is destroyed.
    for (const auto& binding : bindings) binding->Release();
    bindings.clear();
    EventRegister::Clear();
}
