/*
 * Answers each query from the clock of whichever world is current at that moment. Nothing is
 * stored here, so the values follow a change of world.
 */
#include "engine/scene/Time.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

namespace {
const TimeState& State() { return World::Current().Clock(); }
} // namespace

float Time::DeltaTime()
{
    const TimeState& state = State();
    return state.inFixedStep ? state.fixedDeltaTime * state.timeScale : state.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
double Time::TimeSinceStart() { return State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return State().realtimeSinceStartup; }
float Time::TimeScale() { return State().timeScale; }
// Negative scales become 0, so -1 acts like 0. With 0 as the first argument, std::max also turns
// NaN into 0.
void Time::SetTimeScale(float scale) { World::Current().Clock().timeScale = std::max(0.0f, scale); }
std::uint64_t Time::FrameCount() { return State().frameCount; }

} // namespace engine
