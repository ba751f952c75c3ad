// Costs of the preferences store: a bulk write with one Save, a small Save, and the in-memory
// reads and writes the game does every frame.

#include "engine/prefs/Preferences.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Keys(int count)
{
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string key = "level.";
        key += std::to_string(i);
        key += ".best";
        keys.push_back(std::move(key));
    }
    return keys;
}

// 10,000 distinct keys (half ints, half strings) set on a fresh file store, then one Save.
void BM_TenThousandSetsThenSave(benchmark::State& state)
{
    const std::vector<std::string> keys = Keys(10000);
    for (auto _ : state) {
        state.PauseTiming();
        const testing_support::TempFolder folder;
        auto prefs = std::make_unique<engine::Preferences>(folder / "prefs.db");
        state.ResumeTiming();

        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i % 2 == 0) {
                prefs->SetInt(keys[i], static_cast<int>(i));
            } else {
                prefs->SetString(keys[i], keys[i]);
            }
        }
        if (!prefs->Save()) state.SkipWithError("Save failed");

        state.PauseTiming();
        prefs.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TenThousandSetsThenSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// A checkpoint in play: a few keys changed in a store of 10,000, then Save (mostly the flush).
void BM_SaveAFewChanges(benchmark::State& state)
{
    const std::vector<std::string> keys = Keys(10000);
    const testing_support::TempFolder folder;
    engine::Preferences prefs(folder / "prefs.db");
    for (const std::string& key : keys) prefs.SetInt(key, 0);
    if (!prefs.Save()) state.SkipWithError("Save failed");
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 5; ++i) prefs.SetInt(keys[static_cast<std::size_t>(i * 997)], round);
        if (!prefs.Save()) state.SkipWithError("Save failed");
    }
}
BENCHMARK(BM_SaveAFewChanges)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetInt(benchmark::State& state)
{
    const std::vector<std::string> keys = Keys(1000);
    const auto prefs = engine::Preferences::InMemory();
    for (const std::string& key : keys) prefs->SetInt(key, 1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs->GetInt(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_GetInt);

void BM_SetIntChangingValue(benchmark::State& state)
{
    const std::vector<std::string> keys = Keys(1000);
    const auto prefs = engine::Preferences::InMemory();
    int value = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        prefs->SetInt(keys[i], ++value);
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_SetIntChangingValue);

} // namespace
