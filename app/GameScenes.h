#pragma once
// The scenes and templates of the game, registered with the world at start-up.

namespace engine {
class Renderer;
class World;
} // namespace engine

// The renderer draws the game scene's pictures; it must outlive the world.
void RegisterGameScenes(engine::World& world, engine::Renderer* renderer);
