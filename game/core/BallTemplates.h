#pragma once
// The templates the balls instantiate, drawn by our own code: the burst, rainbow and lightning
// effects, each kind's destroy effect and the floating score text. Registered on a world
// before its game scene is built; without a renderer the templates time out unseen.

namespace engine {
class Renderer;
class World;
}

void RegisterBallTemplates(engine::World& world, engine::Renderer* renderer);
