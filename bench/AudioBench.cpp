// Costs of the generated sounds: building the whole library at start-up, the music loop alone,
// and one short effect.

#include "engine/audio/ClipBook.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipSynth.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// Every clip of the book synthesised and converted, as the game does once at start-up.
void BM_GenerateAllClips(benchmark::State& state)
{
    for (auto _ : state) {
        const engine::ClipLibrary library;
        benchmark::DoNotOptimize(library.Count());
    }
}
BENCHMARK(BM_GenerateAllClips)->Unit(benchmark::kMillisecond);

void BM_RenderMusicLoop(benchmark::State& state)
{
    const std::optional<engine::ClipRecipe> music = engine::ClipBook::Find("music");
    for (auto _ : state) benchmark::DoNotOptimize(engine::ClipSynth::Render(*music));
}
BENCHMARK(BM_RenderMusicLoop)->Unit(benchmark::kMillisecond);

void BM_RenderPop(benchmark::State& state)
{
    const std::optional<engine::ClipRecipe> pop = engine::ClipBook::Find("pops");
    for (auto _ : state) benchmark::DoNotOptimize(engine::ClipSynth::Render(*pop));
}
BENCHMARK(BM_RenderPop)->Unit(benchmark::kMicrosecond);

} // namespace
