// Costs of the toast: building it in code (the two drawn boxes included), as the first scene
// does once, and one offscreen frame with a Chinese toast on screen.

#include "framework/ui/TipsManager.h"

#include "engine/core/Log.h"
#include "engine/draw/SceneRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_ToastCreate(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer();
    for (auto _ : state) {
        engine::World world;
        benchmark::DoNotOptimize(&TipsManager::Create(world, renderer.get()));
    }
}
BENCHMARK(BM_ToastCreate)->Unit(benchmark::kMillisecond);

void BM_ToastFrame(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer();
    engine::World world;
    const engine::SceneRenderer scene(world, *renderer);
    TipsManager& tips = TipsManager::Create(world, renderer.get());
    for (auto _ : state) {
        if (!tips.IsPlaying()) tips.ShowTips("网络连接失败，请检查网络设置后稍后再试一次吧！");
        world.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_ToastFrame)->Unit(benchmark::kMicrosecond);

} // namespace
