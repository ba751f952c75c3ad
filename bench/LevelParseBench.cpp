// Reading levels: the parse of an authored level and of a level whose 70 rows are all full,
// the whole load of a level (file read included), and the parser under a million fuzz cases.

#include "game/core/LevelData.h"

#include "tests/support/LevelFuzz.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The built-in table and level 1, read once per benchmark.
std::string PrepareLevelOne()
{
    engine::Resources::SetRoot({});
    LevelData::Reset();
    if (!LevelData::LoadItems()) return {};
    return engine::Resources::LoadText("Levels/1").value_or("");
}

std::string FullLevel()
{
    std::string text = "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 6\nSTARS 1000/2000/3000\nPOWERUPS 1/1/1/1\n";
    for (int r = 0; r < 70; ++r) {
        for (int c = 0; c < 11; ++c) {
            if (c > 0) text += ' ';
            text += std::to_string(1 + (r * 11 + c) % 20);
        }
        text += '\n';
    }
    return text;
}

void ParseText(benchmark::State& state, const std::string& text)
{
    if (text.empty()) {
        state.SkipWithError("the built-in level or item table is missing");
        return;
    }
    for (auto _ : state) {
        const LevelParseResult result = LevelData::ProcessGameDataFromString(text);
        benchmark::DoNotOptimize(result.ok);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_ParseLevelOne(benchmark::State& state)
{
    const std::string text = PrepareLevelOne();
    ParseText(state, text);
}
BENCHMARK(BM_ParseLevelOne)->Unit(benchmark::kMicrosecond);

void BM_ParseFullLevel(benchmark::State& state)
{
    const std::string text = PrepareLevelOne().empty() ? std::string() : FullLevel();
    ParseText(state, text);
}
BENCHMARK(BM_ParseFullLevel)->Unit(benchmark::kMicrosecond);

// Resource lookup, file read and full parse, as the game scene does at its start.
void BM_LoadLevelFromResources(benchmark::State& state)
{
    if (PrepareLevelOne().empty()) {
        state.SkipWithError("the built-in level or item table is missing");
        return;
    }
    int level = 0;
    for (auto _ : state) {
        const LevelParseResult result = LevelData::LoadDataFromLocal(1 + level++ % 210);
        benchmark::DoNotOptimize(result.ok);
    }
}
BENCHMARK(BM_LoadLevelFromResources)->Unit(benchmark::kMicrosecond);

// One iteration runs a million random and mutated texts through the full parse.
void BM_FuzzMillionCases(benchmark::State& state)
{
    const std::string text = PrepareLevelOne();
    if (text.empty()) {
        state.SkipWithError("the built-in level or item table is missing");
        return;
    }
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        engine::Random::Seed(42);
        testing_support::LevelFuzzCases cases(text);
        int loaded = 0;
        for (int i = 0; i < 1000000; ++i) loaded += LevelData::ProcessGameDataFromString(cases.Next()) ? 1 : 0;
        state.counters["loaded"] = loaded;
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_FuzzMillionCases)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
