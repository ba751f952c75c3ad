/*
 * Measures the event tracker against local services in two parts: the cost of appending 10,000
 * events, and the cost of posting such a batch until it is accepted. A SinkStage supplies a
 * logged-in tracker with its own folder, server and HTTP client, and is rebuilt for each iteration
 * so that every run starts from an empty batch. Building it and tearing it down happen with the
 * timer paused. Posts move forward only while Settle polls the client, so a login or flush must be
 * followed by it.
 */
#include "analytics/VeskDataTracker.h"

#include "framework/config/DefaultGameConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/net/GameHttp.h"

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/net/HttpClient.h"

#include "tests/support/LocalServices.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using VeskGames::Tracking::TrackParameters;
using VeskGames::Tracking::VeskDataTracker;

constexpr int EventsPerFrame = 10000;

// A sink sampled in and logged in to the local services, writing into a fresh folder; the log
// stays on (every event writes its line) with standard error quiet.
struct SinkStage {
    // The configuration and the HTTP client are put in place before the tracker is created and
    // ticked.
    SinkStage()
    {
        engine::Log::SetStderrEnabled(false);
        config = engine::FromJsonText<VeskGames::Config::DefaultGameConfig>(R"({"openDataTracker":true})", "bench");
        VeskGames::Config::GameConfigHelper::SetGameConfig(&*config);
        framework::GameHttp::Use(&http);
        // The clocks and the draw are fixed to make runs repeatable: run time stays at 0, the draw
        // is 0, and client time rises by one millisecond per call. The 64 MiB cap leaves about
        // 6,700 bytes for each of 10,000 events, far more than these need.
        tracker = VeskDataTracker::Create({.severUrl = services.BaseUrl() + "/",
                                           .dataFolder = folder.Path(),
                                           .batchCapBytes = 64u * 1024u * 1024u,
                                           .runTime = [] { return 0.0; },
                                           .clientTimeMillis = [this] { return ++millis; },
                                           .draw = [] { return 0.0f; },
                                           .isAdShowing = {}});
        engine::Log::SetEnabled(true);
        tracker->FixedUpdate();
        tracker->login();
        // The login's answer arrives over HTTP, so it is polled for before the next tick.
        Settle();
        tracker->FixedUpdate();
    }
    ~SinkStage()
    {
        // The tracker goes first, while the client and configuration it was set up with are still
        // registered.
        tracker.reset();
        framework::GameHttp::Use(nullptr);
        VeskGames::Config::GameConfigHelper::SetGameConfig(nullptr);
        engine::Log::SetStderrEnabled(true);
    }
    // Not copyable, because the clock lambda holds this stage's address and GameHttp that of its
    // client.
    SinkStage(const SinkStage&) = delete;
    SinkStage& operator=(const SinkStage&) = delete;

    void Settle()
    {
        // Polls until the post has finished, or gives up after 30 seconds without reporting it.
        // The 200 microsecond sleep between polls counts towards the timed flush.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (tracker->IsPosting() && std::chrono::steady_clock::now() < deadline) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    void AppendFrame()
    {
        // Built once per frame, outside the loop, so the time per event leaves out making the
        // parameters.
        const TrackParameters parameters{{"level", "12"}, {"position", "map"}};
        for (int i = 0; i < EventsPerFrame; ++i) tracker->trackEvent("Level_Start", "", &parameters, nullptr);
    }

    // Members are destroyed from the bottom up, so the tracker goes before the client and server,
    // and the folder goes last.
    testing_support::TempFolder folder;
    testing_support::LocalServices services;
    engine::HttpClient http;
    std::optional<VeskGames::Config::DefaultGameConfig> config;
    std::unique_ptr<VeskDataTracker> tracker;
    std::int64_t millis = 1'700'000'000'000;
};

// 10,000 events recorded in one frame; items per second gives the average time per append.
void TenThousandEventsInOneFrame(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Held on the heap so that its teardown can be placed inside the paused stretch below.
        auto stage = std::make_unique<SinkStage>();
        state.ResumeTiming();
        stage->AppendFrame();
        state.PauseTiming();
        stage.reset();
        state.ResumeTiming();
    }
    // Five iterations of 10,000 events make 50,000 items, from which the library works out the
    // rate.
    state.SetItemsProcessed(state.iterations() * EventsPerFrame);
}
// The count is fixed because each iteration also pays for an untimed stage, which the library
// would not allow for when choosing a count itself.
BENCHMARK(TenThousandEventsInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// A flush of those 10,000 events posted to the local services and accepted (the file emptied).
void FlushOfTenThousandEvents(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<SinkStage>();
        // Appending stays outside the timer; only the flush, its answer and the tick after it are
        // measured.
        stage->AppendFrame();
        state.ResumeTiming();
        stage->tracker->Flush(false);
        stage->Settle();
        stage->tracker->FixedUpdate();
        state.PauseTiming();
        // An accepted batch leaves no file behind. One that is still there means the post failed
        // or timed out, so the run is marked as an error rather than reported as a time.
        if (stage->tracker->BatchFile().Exists()) state.SkipWithError("the batch was not accepted");
        stage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FlushOfTenThousandEvents)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
