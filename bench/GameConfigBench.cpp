// Costs of the game configuration: reading the built-in document into its records (what the
// loader does with every copy it receives), writing an entry back, and choosing the entry.

#include "framework/config/GameConfig.h"
#include "framework/config/GameConfigGroup.h"
#include "framework/config/GameConfigHelper.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

using Group = VeskGames::Config::GameConfigGroup<NewLogic::Config::GameConfig>;

std::string BuiltInDocument()
{
    return engine::Resources::LoadText(VeskGames::Config::GameConfigHelper::LocalConfigPath).value_or("");
}

// The whole built-in document, text to records.
void BM_ReadBuiltInDocument(benchmark::State& state)
{
    const std::string text = BuiltInDocument();
    for (auto _ : state) {
        std::optional<Group> group = engine::FromJsonText<Group>(text, "GameConfig");
        benchmark::DoNotOptimize(group);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadBuiltInDocument);

// One entry, records to text.
void BM_WriteOneEntry(benchmark::State& state)
{
    const Group group = engine::FromJsonText<Group>(BuiltInDocument(), "GameConfig").value_or(Group{});
    for (auto _ : state) {
        std::string text = engine::ToJsonText(group.configs.at(0));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteOneEntry);

// The label choice over a document of 16 entries, by a label that matches none (a draw).
void BM_ChooseByDraw(benchmark::State& state)
{
    Group group;
    for (int i = 0; i < 16; ++i) {
        NewLogic::Config::GameConfig config;
        config.userLabel = "User" + std::to_string(i);
        config.labelRatio = 6;
        group.configs.push_back(config);
    }
    for (auto _ : state) benchmark::DoNotOptimize(group.GetConfigByLabel("Gone"));
}
BENCHMARK(BM_ChooseByDraw);

} // namespace
