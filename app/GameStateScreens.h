#pragma once
// The banners and end screens of the game states, as plain text panels until their art comes:
// the ready-go, ten-moves-left, out-of-moves and you-win banners, the tutorial, win, out-of-moves
// offer and level-failed screens, and the moves counter. Installed once at start-up; main thread.

namespace engine {
class World;
}

// Sets the game states' views (RegisterListInGame::Views) to the stand-in panels of the world.
void InstallGameStateScreens(engine::World& world);
