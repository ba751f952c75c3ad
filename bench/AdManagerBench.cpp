// The ad manager's per-request cost over a source that answers at once: a tracked readiness
// check, and a rewarded show from the request to its close-out (wrapping, hooks, the gate).

#include "ads/AdManager.h"
#include "ads/AdShowListener.h"

#include "framework/config/GameConfig.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"

#include "tests/support/FakeAdAdapter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// An ad manager wired to a fake source, with tracking and the reward gate reduced to counters so
// that they add almost nothing to the measured time.
struct BenchStage {
    BenchStage()
    {
        engine::Log::SetStderrEnabled(false);
        engine::Prefs::Use(nullptr);
        config.adLoadInterval = 0;
        VeskGames::Config::AdConfig source;
        source.adID = "max";
        // The world owns the manager; this pointer is valid only as long as the world is.
        manager = &world.CreateObject("AdManager").AddComponent<VeskGames::ad::AdManager>();
        // The services are set before InitAd. Their lambdas hold this stage's address, so it must
        // stay where it was built.
        manager->SetServices({
            .makePolicy = [this, source] { return std::make_unique<testing_support::FakeAdPolicy>(adapter, std::vector{source}); },
            .trackEvent = [this](const std::string&, const VeskGames::ad::AdManager::Parameters*) { ++events; },
            .rewardGate = [this](const VeskGames::ad::AdInfo&) { ++gates; },
        });
        manager->InitAd(std::vector{source}, config);
        adapter.ready.reward = true;
        // Room for 1,048,576 recorded calls, so that growing the list does not disturb the timing.
        adapter.calls.reserve(1 << 20);
    }
    ~BenchStage()
    {
        engine::Prefs::DeleteAll();
        engine::Log::SetStderrEnabled(true);
    }

    // The adapter is declared before the world, so it is destroyed after it and outlives the
    // manager that uses it.
    testing_support::FakeAdAdapter adapter;
    NewLogic::Config::GameConfig config;
    engine::World world;
    VeskGames::ad::AdManager* manager = nullptr;
    long events = 0;
    long gates = 0;
};

void BM_TrackedRewardReadiness(benchmark::State& state)
{
    BenchStage s;
    for (auto _ : state) benchmark::DoNotOptimize(s.manager->canShowRewardAd(true));
}
BENCHMARK(BM_TrackedRewardReadiness);

void BM_RewardedShowToCloseOut(benchmark::State& state)
{
    BenchStage s;
    // Each pass makes a fresh listener, so its allocation is part of the measured cost.
    for (auto _ : state) {
        auto listener = std::make_shared<VeskGames::ad::AdShowListener>();
        listener->onCloseListener.Add([](const std::string&, const std::optional<VeskGames::ad::AdInfo>&) {});
        s.manager->ShowRewardBasedVideoWithKey(listener, "getGold");
        // The benchmark plays the ad source here: it reports the close and then the dismissal
        // through the listener the adapter received, which ends the show within the same pass.
        s.adapter.rewardListener->onClose("unit", std::nullopt);
        s.adapter.rewardListener->onDissmiss("unit");
        // Emptied on each pass so that the record does not grow with the number of iterations.
        s.adapter.calls.clear();
    }
    benchmark::DoNotOptimize(s.gates);
}
BENCHMARK(BM_RewardedShowToCloseOut);

} // namespace
