#pragma once
// A world on a manual clock for component tests: whole frames of a fixed length, each holding
// one physics step by default. Header-only; one per test.

#include "engine/scene/World.h"

#include <functional>

namespace testing_support {

struct FrameClockWorld {
    static constexpr double DefaultFrameSeconds = 0.02;   // one physics step per frame

    engine::World world;

    void Frames(int count, double seconds = DefaultFrameSeconds)
    {
        for (int i = 0; i < count; ++i) world.Step(seconds);
    }
    // Frames until about `seconds` have passed.
    void Run(double seconds, double frameSeconds = DefaultFrameSeconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += frameSeconds) world.Step(frameSeconds);
    }
    // Frames over `seconds`, calling `watch` after each.
    void Watch(double seconds, const std::function<void()>& watch, double frameSeconds = DefaultFrameSeconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += frameSeconds) {
            world.Step(frameSeconds);
            watch();
        }
    }
};

} // namespace testing_support
