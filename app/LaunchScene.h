#pragma once
// The first scene of the game, shown while the program starts.

namespace engine {
class World;
}

constexpr const char* LaunchSceneName = "launch";

// The launch picture, drawn while the configuration loads.
void AddLaunchView(engine::World& world);
