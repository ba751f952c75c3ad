// Costs of the string tables: cutting the shipped reward table into rows (what the first lookup
// does once) and one lookup with its replacements afterwards.

#include "framework/localization/CsvTable.h"
#include "framework/localization/LanguageLocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The shipped reward table, text to rows.
void BM_ReadRewardTable(benchmark::State& state)
{
    const std::string text = engine::Resources::LoadText(vesk::LanguageLocalizationManager::ResourcePath).value_or("");
    for (auto _ : state) {
        std::vector<framework::CsvRow> rows = framework::ReadCsvRows(text);
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadRewardTable);

// One quoted row with commas and doubled quotes.
void BM_SplitQuotedRow(benchmark::State& state)
{
    const std::string line = "key,\"one, two\",\"say \"\"hi\"\"\",,plain text,\"a,b,c\",last";
    for (auto _ : state) {
        std::vector<std::string> cells = framework::SplitCsvRow(line);
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_SplitQuotedRow);

// A lookup after the table is loaded: find, line breaks, "*" replacement.
void BM_GetStringLoaded(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    vesk::RegisterLocalizationTemplates(world);
    vesk::LanguageLocalizationManager* manager = vesk::LanguageLocalizationManager::GetInstance();
    if (!manager) {
        state.SkipWithError("no manager");
        return;
    }
    benchmark::DoNotOptimize(manager->GetString("abroad13"));
    for (auto _ : state) {
        std::string text = manager->GetString("abroad13");
        benchmark::DoNotOptimize(text);
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_GetStringLoaded);

} // namespace
