// The cost on the logging thread of an error storm with reports on: 10,000 errors 1 ms apart
// (so all but the first are thinned away), against a local report server.

#include "analytics/ErrorReport.h"
#include "framework/config/DefaultGameConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "tests/support/TestHttpServer.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void ErrorStorm(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    testing_support::TestHttpServer server;
    server.Handle(VeskGames::Net::ErrorReport::Path, [](const testing_support::TestRequest&) {
        return testing_support::TestReply{};
    });
    VeskGames::Config::DefaultGameConfig config;
    config.openErrorReport = true;
    VeskGames::Config::GameConfigHelper::SetGameConfig(&config);
    double now = 0;
    VeskGames::Net::ErrorReport::SetServerUrl(server.BaseUrl());
    VeskGames::Net::ErrorReport::SetClock([&now] { return now; });
    VeskGames::Net::ErrorReport::OnStartupAfterFirstScene();
    int i = 0;
    for (auto _ : state) {
        now += 0.001;
        engine::LogError("storm error ", i % 97, " at frame ", i);
        ++i;
    }
    state.counters["dropped posts"] = static_cast<double>(VeskGames::Net::ErrorReport::DroppedPosts());
    VeskGames::Net::ErrorReport::Shutdown();
    VeskGames::Net::ErrorReport::SetClock(nullptr);
    VeskGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(ErrorStorm)->Iterations(10000)->Unit(benchmark::kMicrosecond);

} // namespace
