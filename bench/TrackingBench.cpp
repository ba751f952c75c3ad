// Costs on the analytics path: one configured expression in its fresh Lua state, and one event
// through the tracking manager to a sink and the TalkingData journal.

#include "analytics/DataTrackingManager.h"

#include "framework/utils/EvalUtils.h"

#include "engine/core/Log.h"
#include "engine/files/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"

#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void BM_EvalExpression2(benchmark::State& state)
{
    // Built once outside the loop. With 12, 55.5 and 20 all three comparisons hold, so no "and"
    // stops early and the whole expression is evaluated.
    const NewLogic::eval::EvalUtils::Values values = {{"times", std::int64_t{12}}, {"ecpm", 55.5}, {"hour", std::int64_t{20}}};
    for (auto _ : state) benchmark::DoNotOptimize(NewLogic::eval::EvalUtils::EvalExpression2("times >= 10 and ecpm > 50 and hour < 23", values));
}
BENCHMARK(BM_EvalExpression2)->Unit(benchmark::kMicrosecond);

// A sink that only looks at what it gets.
class CountingSink : public VeskGames::Tracking::DataTracker {
public:
    void init(const std::string&) override {}
    void doManualInit(bool) override {}
    void login() override {}
    void trackEvent(const std::string& eventName, const std::string&, const VeskGames::Tracking::TrackParameters* parameters,
                    const VeskGames::Tracking::TrackParameters*) override
    {
        // A null parameter map counts as zero. "Level_Finish" with three parameters would give 12
        // + 3 = 15.
        benchmark::DoNotOptimize(eventName.size() + (parameters ? parameters->size() : 0));
    }
    void trackLevel(const std::string&, const std::string&) override {}
    void userSet(const std::string&) override {}
    void register_() override {}
};

void BM_TrackEventWithParameters(benchmark::State& state)
{
    testing_support::TempFolder folder;
    // Redirected before the manager is first asked for, so the journal of this run lands in the
    // temporary folder.
    engine::DataFolder::SetOverride(folder.Path());
    engine::Log::SetStderrEnabled(false);
    engine::Prefs::Use(nullptr);
    {
        // This inner scope ends the world before the data folder is reset below.
        engine::World world;
        auto& manager = VeskGames::Tracking::DataTrackingManager::Instance();
        // The manager takes ownership of the sink.
        manager.RegisterTracker(std::make_unique<CountingSink>());
        const VeskGames::Tracking::TrackParameters parameters = {{"level", "12"}, {"result", "win"}, {"PlayerId", "88002233445566"}};
        // The map is passed by address and outlives the loop, so building it is not part of the
        // cost.
        for (auto _ : state) manager.trackEvent("Level_Finish", &parameters);
        // Destroy only marks the object; the step after it runs the frame in which it goes, while
        // the folder is still redirected.
        world.Destroy(&manager.Object());
        world.Step(0.02);
    }
    engine::Log::SetStderrEnabled(true);
    engine::DataFolder::Reset();
}
BENCHMARK(BM_TrackEventWithParameters)->Unit(benchmark::kMicrosecond);

} // namespace
