#pragma once
// The scenes and templates of the game, registered with the world at start-up.

namespace engine {
class World;
}

void RegisterGameScenes(engine::World& world);
