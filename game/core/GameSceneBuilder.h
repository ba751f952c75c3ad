#pragma once
// Builds the game scene in code: the camera, the background, the walls, the grid's parents, the
// launcher slots, the lamps' parent and the playfield builder, with the ball and cell templates
// it instantiates. With a renderer the bubbles, pets and walls get their drawn pictures; without
// one (logic-only tests) the objects are made without pictures. Main thread.

namespace engine {
class Renderer;
class World;
} // namespace engine

// Registers the templates "Game/Ball" and "Game/Square" and creates the scene's objects in the
// active scene. The renderer, when given, must outlive the scene's pictures.
void BuildGameScene(engine::World& world, engine::Renderer* renderer = nullptr);

// The camera's half height, world units: the 11 columns fill the 720-wide screen with margins.
inline constexpr float GameCameraSize = 7.3f;
