// Costs of the reward server stand-in: one answered request over loopback HTTP (parse, load,
// change, durable save, reply) and the same answer called directly on the store.

#include "services/DomesticAnswers.h"
#include "services/RewardStore.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"

#include "tests/support/LocalServices.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A red packet opened through the HTTP path, the player's whole state saved each time.
void BM_RedPacketOverHttp(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    testing_support::LocalServices services;
    engine::HttpClient client;
    const auto post = [&](const std::string& path, const std::string& body) {
        return client.SendBlocking({.method = engine::HttpMethod::Post, .url = services.BaseUrl() + path, .body = body,
                                    .timeoutSeconds = 5});
    };
    const engine::Json login = engine::Json::parse(post("/login/v2", R"({"userID":0,"deviceudid":"bench","gamePackage":"p"})").body);
    const std::string body = engine::Json{{"userID", login["id"]}}.dump();
    for (auto _ : state) benchmark::DoNotOptimize(post("/cash/v2", body));
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_RedPacketOverHttp)->Unit(benchmark::kMicrosecond);

// The same answer without HTTP: one load and one durable save of a player with a few orders.
void BM_RedPacketOnTheStore(benchmark::State& state)
{
    const testing_support::TempFolder folder;
    std::unique_ptr<services::RewardStore> store = services::RewardStore::Open(folder.Path());
    services::DomesticAnswers answers(*store);
    const engine::Json login = answers.Login({{"deviceudid", "bench"}, {"gamePackage", "p"}}).record;
    const engine::Json body = {{"userID", login["id"]}};
    for (auto _ : state) benchmark::DoNotOptimize(answers.Cash(body));
}
BENCHMARK(BM_RedPacketOnTheStore)->Unit(benchmark::kMicrosecond);

} // namespace
