#include "engine/scene/World.h"
#include "engine/tasks/Waits.h"

#include <benchmark/benchmark.h>

namespace {

struct EmptyUpdate : engine::Component {
    int calls = 0;
    void Update() override { benchmark::DoNotOptimize(++calls); }
};

// One frame of 10,000 objects, each with one component whose update does nothing.
void FrameOfTenThousandObjects(benchmark::State& state)
{
    engine::World world;
    for (int i = 0; i < 10000; ++i) world.CreateObject("object").AddComponent<EmptyUpdate>();
    world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(FrameOfTenThousandObjects)->Unit(benchmark::kMicrosecond);

engine::Task WaitForever(int& resumes)
{
    for (;;) {
        co_await engine::WaitNextFrame();
        ++resumes;
    }
}

// One frame in which 10,000 tasks, each waiting for the next frame, are resumed.
void ResumeTenThousandTasks(benchmark::State& state)
{
    engine::World world;
    auto& host = world.CreateObject("host").AddComponent<EmptyUpdate>();
    int resumes = 0;
    for (int i = 0; i < 10000; ++i) host.StartTask(WaitForever(resumes));
    world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(ResumeTenThousandTasks)->Unit(benchmark::kMicrosecond);

} // namespace
