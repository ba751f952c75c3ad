/*
 * Resets the game state in two steps, since change listeners live outside the register.
 */
#include "game/core/GameEvent.h"

void GameEvent::Reset()
{
    EventRegister::Clear();
    EventRegister::ResetChangeListeners();
}
