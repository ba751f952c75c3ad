#pragma once
// A world with its tween runner for the tween tests, stepped by whole frames of a fixed length.
// One per test.

#include "engine/scene/World.h"
#include "engine/tween/TweenRunner.h"

#include <functional>

namespace tween_test {

// A quarter second: sums of it are exact, so frame counts land on cycle ends exactly.
constexpr double Quarter = 0.25;

struct TweenWorld {
    engine::World world;
    engine::TweenRunner& tweens = engine::TweenRunner::Of(world);

    void Frames(int count, double seconds = Quarter)
    {
        for (int i = 0; i < count; ++i) world.Step(seconds);
    }
};

// A float behind accessors, as the image and text classes will offer for fades.
struct FloatBox {
    float value = 0;
    int writes = 0;
    std::function<float()> Get() { return [this] { return value; }; }
    std::function<void(float)> Set()
    {
        return [this](float next) {
            value = next;
            ++writes;
        };
    }
};

} // namespace tween_test
