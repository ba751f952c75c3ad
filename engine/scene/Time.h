#pragma once
// The clocks of the current world, for game code: Time::DeltaTime() inside a fixed step is the
// fixed step length, as physics code expects. Main thread only.

#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double TimeSinceStart();        // scaled
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);  // 0 stops scaled waits and fixed steps
    static std::uint64_t FrameCount();
};

} // namespace engine
