#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRunner.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int ObjectCount = 1000;
constexpr double Frame = 1.0 / 60.0;

// One frame of a world whose 1,000 objects each run a move tween (endless yo-yo, so every
// frame moves all of them). The world's own frame costs nearly nothing here: no components.
void FrameOfThousandMoveTweens(benchmark::State& state)
{
    engine::World world;
    engine::TweenRunner& tweens = engine::TweenRunner::Of(world);
    for (int i = 0; i < ObjectCount; ++i) {
        engine::SceneObject& object = world.CreateObject("ball");
        object.SetLocalPosition({static_cast<float>(i), 0});
        tweens.MoveLocal(object, {static_cast<float>(i), 100},
                         {.duration = 0.75f, .ease = engine::Ease::OutQuad, .loops = -1, .loopType = engine::LoopType::YoYo});
    }
    world.Step(Frame);
    for (auto _ : state) world.Step(Frame);
    benchmark::DoNotOptimize(world.Find("ball")->LocalPosition());
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(FrameOfThousandMoveTweens)->Unit(benchmark::kMicrosecond);

// The same world without tweens, to tell the tweens' share of the frame.
void FrameOfThousandObjectsWithoutTweens(benchmark::State& state)
{
    engine::World world;
    for (int i = 0; i < ObjectCount; ++i) world.CreateObject("ball");
    world.Step(Frame);
    for (auto _ : state) world.Step(Frame);
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(FrameOfThousandObjectsWithoutTweens)->Unit(benchmark::kMicrosecond);

// 1,000 sequences of two moves and a callback, on 1,000 objects, looping.
void FrameOfThousandSequences(benchmark::State& state)
{
    engine::World world;
    engine::TweenRunner& tweens = engine::TweenRunner::Of(world);
    int calls = 0;
    for (int i = 0; i < ObjectCount; ++i) {
        engine::SceneObject& object = world.CreateObject("ball");
        tweens.CreateSequence({.loops = -1})
            .Append(tweens.MoveLocal(object, {0, 100}, {.duration = 0.5f}))
            .AppendCallback([&calls] { ++calls; })
            .Append(tweens.MoveLocal(object, {0, 0}, {.duration = 0.5f}));
    }
    world.Step(Frame);
    for (auto _ : state) world.Step(Frame);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(FrameOfThousandSequences)->Unit(benchmark::kMicrosecond);

} // namespace
