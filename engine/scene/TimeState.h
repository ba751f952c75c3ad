#pragma once
// The clocks of one world: scaled game time (stops at a time scale of 0), unscaled time, real
// time since start, the fixed step of the physics, and the frame count. Written by the frame
// loop only.

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;                  // scaled seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;             // scaled time of the last fixed step
    float deltaTime = 0;              // scaled seconds of this frame (the fixed step inside one)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long frame never runs more fixed steps than this
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

} // namespace engine
