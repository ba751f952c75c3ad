#pragma once
// The first scene of the game, shown while the program starts.

namespace engine {
class World;
}

constexpr const char* LaunchSceneName = "launch";

void RegisterLaunchScene(engine::World& world);
