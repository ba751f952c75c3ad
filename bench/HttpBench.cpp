/*
 * Measures what the frame loop adds to an HTTP request by fetching from a local test server in two
 * ways. One benchmark attaches the client to a world and steps it until each operation is done;
 * the other calls SendBlocking with no world at all. Both send their requests in batches of the
 * same size, one in flight at a time, and report the time per request.
 */
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/World.h"

#include "tests/support/LocalServices.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int Requests = 100;

// The log is off while measuring: one line per request would time the terminal too.
struct QuietLog {
    QuietLog() { engine::Log::SetEnabled(false); }
    ~QuietLog() { engine::Log::SetEnabled(true); }
    // Not copyable, because a copy's destructor would switch the log back on while the original
    // still wants it off.
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// 100 GETs of the configuration document on loopback, one after another, each sent and
// completed through the frame loop (the world stepping as fast as it can).
void HundredSequentialGetsThroughTheFrameLoop(benchmark::State& state)
{
    // Declared first so that it is destroyed last: the log stays off until the client, the world
    // and the services are gone.
    const QuietLog quiet;
    testing_support::LocalServices services;
    services.SetConfigDocument(R"({"configs":[{"userLabel":"UserA","labelRatio":100,"adLoadInterval":4}]})");
    engine::World world;
    engine::HttpClient client;
    client.Attach(world);
    const std::string url = services.ConfigUrl() + "?v=1.0.0&t=1700000000000";
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < Requests; ++i) {
            const auto operation = client.Send({.url = url});
            while (!operation->IsDone()) {
                // The 1/60 is simulated time passed to the step; nothing here waits for it, so the
                // frame count shows how often the loop polled.
                world.Step(1.0 / 60.0);
                ++frames;
            }
            if (!operation->Response().IsSuccess()) state.SkipWithError("a request failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * Requests);
    // A rate, inverted, gives seconds per request: 1000 requests in 2 s are 500 per second, shown
    // as 0.002 s.
    state.counters["per_request"] = benchmark::Counter(
        static_cast<double>(state.iterations() * Requests), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames_per_request"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations() * Requests);
}
BENCHMARK(HundredSequentialGetsThroughTheFrameLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same requests through SendBlocking, for comparison.
void HundredSequentialBlockingGets(benchmark::State& state)
{
    const QuietLog quiet;
    testing_support::LocalServices services;
    const engine::HttpClient client;
    const std::string url = services.ConfigUrl();
    for (auto _ : state) {
        for (int i = 0; i < Requests; ++i) {
            if (!client.SendBlocking({.url = url}).IsSuccess()) state.SkipWithError("a request failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * Requests);
    state.counters["per_request"] = benchmark::Counter(
        static_cast<double>(state.iterations() * Requests), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(HundredSequentialBlockingGets)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
