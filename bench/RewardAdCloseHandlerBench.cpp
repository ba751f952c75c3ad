// The cost of one rewarded close through the gate with the services started and four conversion
// conditions still waiting (each evaluated in its own Lua state), with the preferences in memory
// and in their SQLite file (the counters are saved on every close).

#include "analytics/RewardAdCloseHandler.h"

#include "analytics/DataTrackingManager.h"

#include "framework/config/DefaultGameConfig.h"
#include "framework/config/GameConfigHelper.h"

#include "engine/core/Log.h"
#include "engine/files/DataFolder.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"

#include "tests/support/AppConfigResource.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Shared body of both benchmarks. The library may call it several times while it settles on an
// iteration count, so everything global set here is undone at the end. The folder is declared
// first and so outlives the store whose file lies in it.
void RewardedClose(benchmark::State& state, bool onDisk)
{
    testing_support::TempFolder folder;
    engine::DataFolder::SetOverride(folder.Path());
    const testing_support::AppConfigResource appConfig(R"({"adjustKey": "ADJ-TOKEN", "trackingIOManualInit": true})");
    engine::Log::SetStderrEnabled(false);
    std::unique_ptr<engine::Preferences> store;
    if (onDisk) store = std::make_unique<engine::Preferences>(folder / "prefs.db");
    // In the in-memory case the store is still null here, and null is what selects the in-memory
    // preferences.
    engine::Prefs::Use(store.get());
    {
        engine::World world;
        VeskGames::Config::DefaultGameConfig config;
        config.trackIoConfig = TrackIoConfig{};
        // The limits are set far out of reach so that the conditions keep waiting and each close
        // evaluates them all again. The third needs both of its halves, so its million alone would
        // keep it false.
        config.trackIoConfig->TrackIOEval =
            std::vector<std::string>{"times >= 1000000", "contribution >= 1e9", "conditionTimes >= 1000000 and timesLimit < 60",
                                     "times >= 1000000 or contribution < 0"};
        config.trackIoConfig->TrackIOEvents = std::vector<std::string>{"Conv_A", "Conv_B", "Conv_C", "Conv_D"};
        // Written after the store is chosen and before Init, so the flags are already in the right
        // preferences when the gate starts.
        engine::Prefs::SetInt("TrackIOInit", 1);
        engine::Prefs::SetInt("TrackingRegister", 1);
        RewardAdCloseHandler& gate = RewardAdCloseHandler::Instance();
        gate.Init(config);
        const RewardAdCloseInfo info{.ecpm = 60, .price = 0.01};
        for (auto _ : state) gate.CloseHandler(&info);
        auto& manager = VeskGames::Tracking::DataTrackingManager::Instance();
        // The manager's object is destroyed and the world stepped once more while that world still
        // exists; the block then ends the world before the singletons are reset.
        world.Destroy(&manager.Object());
        world.Step(0.02);
    }
    RewardAdCloseHandler::Reset();
    VeskGames::Config::GameConfigHelper::Reset();
    // Clears the counters and flags while this run's store is still selected, so the next run
    // starts from nothing.
    engine::Prefs::DeleteAll();
    // Prefs was given a raw pointer, so it must let go of the store before the store is destroyed.
    engine::Prefs::Use(nullptr);
    store.reset();
    engine::DataFolder::SetOverride({});
    engine::Log::SetStderrEnabled(true);
}

void BM_RewardedCloseInMemory(benchmark::State& state) { RewardedClose(state, false); }
void BM_RewardedCloseOnDisk(benchmark::State& state) { RewardedClose(state, true); }
BENCHMARK(BM_RewardedCloseInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewardedCloseOnDisk)->Unit(benchmark::kMicrosecond);

} // namespace
