// Costs of the mediation policies on the request path: a rewarded show drawn among three ready
// sources at each request, and the first-ready walk over the same sources (log switched off, so
// only the policy's own work is measured).

#include "ads/CompositeAdAdapter.h"
#include "ads/PercentEachAdAdapter.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include "tests/support/FakeAdSources.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<VeskGames::Config::AdConfig> ThreeReadySources(testing_support::FakeAdSources& fakes)
{
    std::vector<VeskGames::Config::AdConfig> configs;
    int weight = 1;
    for (const char* adID : {"a", "b", "c"}) {
        fakes.Add(adID).rewardReady = true;
        configs.push_back(testing_support::MakeAdConfig(adID, "R", weight));
        weight *= 3;
    }
    return configs;
}

template <typename Policy>
void RunShows(benchmark::State& state)
{
    engine::Log::SetEnabled(false);
    engine::Random::Seed(1);
    testing_support::FakeAdSources fakes;
    Policy policy({.registry = &fakes.registry, .trackEvent = [](auto&&...) {}});
    if (!policy.Init(ThreeReadySources(fakes))) state.SkipWithError("no sources");
    for (auto _ : state) {
        policy.showRewardVideo(nullptr, "getGold");
        if (fakes.Journal().size() > 4096) fakes.ClearJournal();
    }
    engine::Log::SetEnabled(true);
}

void BM_PercentEachRewardedShow(benchmark::State& state) { RunShows<VeskGames::ad::PercentEachAdAdapter>(state); }
BENCHMARK(BM_PercentEachRewardedShow);

void BM_CompositeRewardedShow(benchmark::State& state) { RunShows<VeskGames::ad::CompositeAdAdapter>(state); }
BENCHMARK(BM_CompositeRewardedShow);

} // namespace
