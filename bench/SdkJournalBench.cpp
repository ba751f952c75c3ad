// What one journaled SDK call costs: the Adjust stand-in's trackEvent with two partner
// parameters (one personal, so masked), written as a line of its journal file.

#include "platform/analytics/AdjustSdk.h"

#include "platform/DeviceProfile.h"

#include "engine/files/DataFolder.h"

#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

static void BM_AdjustTrackEventJournaled(benchmark::State& state)
{
    testing_support::TempFolder folder;
    engine::DataFolder::SetOverride(folder.Path());
    platform::DeviceProfile profile;
    profile.attributions.clear();
    platform::DeviceProfile::SetCurrent(profile);
    {
        platform::analytics::AdjustSdk sdk;
        static_cast<void>(sdk.start({.appToken = "bench-app-token"}));
        platform::analytics::AdjustEvent event{.eventToken = "tok111"};
        event.addPartnerParameter("level", "12");
        event.addPartnerParameter("deviceudid", "5b2f0c1e-aaaa-bbbb-cccc-1766700000000");
        for (auto _ : state) sdk.trackEvent(event);
    }
    platform::DeviceProfile::Reset();
    engine::DataFolder::Reset();
}
BENCHMARK(BM_AdjustTrackEventJournaled);
