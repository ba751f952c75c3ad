// What the desktop mediation SDK costs per ad: a rewarded load answered on its callback thread
// (two journal lines and a thread hand-over), and a readiness check.

#include "platform/ads/MaxSdk.h"

#include "platform/DeviceProfile.h"

#include "engine/files/DataFolder.h"

#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <atomic>

static void BM_MaxSdkRewardedLoadRoundTrip(benchmark::State& state)
{
    testing_support::TempFolder folder;
    engine::DataFolder::SetOverride(folder.Path());
    platform::DeviceProfile::SetCurrent({});
    {
        platform::ads::MaxSdk sdk;
        sdk.SetSdkKey("bench-sdk-key");
        sdk.InitializeSdk();
        std::atomic<int> loaded{0};
        sdk.SetRewardedEvents({.loaded = [&loaded](const std::string&, const platform::ads::MaxAdInfo&) { ++loaded; }});
        sdk.SetUnitScript("bench-unit", {.fill = "fails", .errorCode = 204});
        for (auto _ : state) {
            sdk.LoadRewardedAd("bench-unit");  // a failing unit can be loaded again at once
            sdk.WaitForCallbacks();
        }
        benchmark::DoNotOptimize(loaded.load());
    }
    platform::DeviceProfile::Reset();
    engine::DataFolder::Reset();
}
BENCHMARK(BM_MaxSdkRewardedLoadRoundTrip);

static void BM_MaxSdkReadinessCheck(benchmark::State& state)
{
    testing_support::TempFolder folder;
    engine::DataFolder::SetOverride(folder.Path());
    platform::DeviceProfile::SetCurrent({});
    {
        platform::ads::MaxSdk sdk;
        sdk.SetSdkKey("bench-sdk-key");
        sdk.InitializeSdk();
        sdk.LoadRewardedAd("bench-unit");
        sdk.WaitForCallbacks();
        for (auto _ : state) benchmark::DoNotOptimize(sdk.IsRewardedAdReady("bench-unit"));
    }
    platform::DeviceProfile::Reset();
    engine::DataFolder::Reset();
}
BENCHMARK(BM_MaxSdkReadinessCheck);
