// The reward client under load: 1,000 requests in flight from one client on loopback, each
// answered, queued and handed to its callback one reply per frame. Reports the longest and the
// mean frame (loop step plus dispatch) while they are in flight, and any reply lost or repeated.

#include "reward/CGBase.h"
#include "reward/GCBase.h"
#include "reward/NetworkManager.h"
#include "reward/ReplyTypes.h"

#include "tests/support/RewardStage.h"
#include "tests/support/TestHttpServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

struct CGEcho : engine::Record<CGEcho, CGBase> {
    CGEcho() { path = "echo"; }
    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
        v("index", index);
    }
    int index = 0;
};

struct GCEcho : engine::Record<GCEcho, GCBase> {
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("index", index);
    }
    int index = 0;
};

} // namespace vesk

namespace {

constexpr int InFlight = 1000;

void BM_ThousandRequestsInFlight(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    vesk::ReplyTypes::Register<vesk::GCEcho>();
    testing_support::TestHttpServer server;
    server.Handle("/echo", [](const testing_support::TestRequest& request) {
        // The body carries the index back; closing lets the server's few threads serve every
        // connection instead of waiting on idle keep-alives.
        return testing_support::TestReply{.body = request.body, .headers = {{"Connection", "close"}}};
    });
    double longestFrame = 0;
    double frameSum = 0;
    double frames = 0;
    int lost = 0;
    int repeated = 0;
    for (auto _ : state) {
        testing_support::RewardStage stage(server.BaseUrl());
        std::vector<int> seen(InFlight, 0);
        int answered = 0;
        stage.dispatcher.AddMessageEvent("vesk.GCEcho", [&](vesk::GCBase& reply) {
            const int index = dynamic_cast<vesk::GCEcho&>(reply).index;
            if (index >= 0 && index < InFlight && ++seen[static_cast<std::size_t>(index)] == 1) ++answered;
        });
        for (int i = 0; i < InFlight; ++i) {
            auto echo = std::make_shared<vesk::CGEcho>();
            echo->index = i;
            echo->SendMessage(5000);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (answered < InFlight && std::chrono::steady_clock::now() < deadline) {
            const auto start = std::chrono::steady_clock::now();
            stage.StepAndDispatch();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longestFrame = std::max(longestFrame, ms);
            frameSum += ms;
            ++frames;
        }
        for (const int count : seen) {
            if (count == 0) ++lost;
            if (count > 1) ++repeated;
        }
    }
    state.counters["longest_frame_ms"] = longestFrame;
    state.counters["mean_frame_ms"] = frames > 0 ? frameSum / frames : 0;
    state.counters["lost"] = lost;
    state.counters["repeated"] = repeated;
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_ThousandRequestsInFlight)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
