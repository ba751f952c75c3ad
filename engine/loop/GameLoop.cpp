/*
 * Steps the world with either a fixed frame time or the time measured by a steady clock. Neither
 * loop reads input itself: the constructor gives the world a hook to ReadInput, which passes on
 * focus and pause changes before the UI events are processed.
 */
#include "engine/loop/GameLoop.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"

#include <chrono>
#include <thread>

namespace engine {

GameLoop::GameLoop(World& targetWorld, Input& targetInput) : world(targetWorld), input(targetInput)
{
    world.SetInputHook([this] { ReadInput(); });
}

// The hook captures this, so it has to be cleared here; the world must therefore outlive the loop.
GameLoop::~GameLoop() { world.SetInputHook(nullptr); }

void GameLoop::ReadInput()
{
    input.BeginFrame();
    input.HandleEvents();
    if (input.WasFocusChanged()) world.NotifyFocus(input.HasFocus());
    if (input.WasPauseChanged()) world.NotifyPause(input.IsPaused());
    if (uiEvents) uiEvents->Process();
}

bool GameLoop::IsQuitRequested() const { return input.IsQuitRequested() || Application::IsQuitRequested(); }

void GameLoop::Frame(double seconds) { world.Step(seconds); }

int GameLoop::RunHeadless(const HeadlessRunDef& def)
{
    // Seeding comes before the first frame so that every random draw in the run follows from
    // def.seed.
    Random::Seed(def.seed);
    int frames = 0;
    while (frames < def.frames && !IsQuitRequested()) {
        Frame(def.frameSeconds);
        ++frames;
    }
    return frames;
}

void GameLoop::RunRealTime()
{
    using Clock = std::chrono::steady_clock;
    // Vsync usually paces the frames; without it the loop sleeps so as not to spin a core.
    constexpr std::chrono::microseconds shortestFrame(1000000 / 120);
    Clock::time_point last = Clock::now();
    while (!IsQuitRequested()) {
        const Clock::time_point now = Clock::now();
        Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        const Clock::duration spent = Clock::now() - now;
        // The shortest frame is 8333 microseconds: a frame that took 3000 sleeps about 5333 more.
        // last was taken before the step, so the sleep counts towards the next frame's seconds.
        if (spent < shortestFrame) std::this_thread::sleep_for(shortestFrame - spent);
    }
}

} // namespace engine
