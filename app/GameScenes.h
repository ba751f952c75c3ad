#pragma once
// The scenes and templates of the game, registered with the world at start-up.

namespace engine {
class Renderer;
class World;
} // namespace engine

// The renderer draws the game scene's pictures; it must outlive the world. A directLevel above 0
// (checked playable) is opened from the map the first time the map shows.
void RegisterGameScenes(engine::World& world, engine::Renderer* renderer, int directLevel = 0);
