/*
 * Tracks one load as a flag plus its start time and compares the elapsed time with a bound fixed
 * at construction. Nothing expires by itself: a stuck load stays busy until ClearIfTimedOut or
 * SetBusy(false) is called.
 */
#include "ads/AdBusyState.h"

#include "engine/core/Log.h"

#include <utility>

namespace VeskGames::ad {

namespace {

std::chrono::seconds ChooseTimeout(int loadTimeoutSeconds)
{
    if (loadTimeoutSeconds < 0) {
        engine::LogWarning("ad loadTimeout ", loadTimeoutSeconds, " is negative; using the default of ",
                           AdBusyState::DefaultTimeoutSeconds, " s");
        loadTimeoutSeconds = 0;
    }
    return std::chrono::seconds(loadTimeoutSeconds > 0 ? loadTimeoutSeconds : AdBusyState::DefaultTimeoutSeconds);
}

} // namespace

AdBusyState::AdBusyState(int loadTimeoutSeconds, SteadyNow steadyNow)
    : timeout(ChooseTimeout(loadTimeoutSeconds)), now(std::move(steadyNow))
{
}

bool AdBusyState::IsTimedOut() const { return isBusy && Now() - startBusyTime >= timeout; }

void AdBusyState::SetBusy(bool busy)
{
    // Only the change from free to busy stamps the time: with a 60 s time-out, busy at 0 s and
    // again at 50 s still times out at 60 s.
    if (busy && !isBusy) startBusyTime = Now();
    isBusy = busy;
}

bool AdBusyState::ClearIfTimedOut()
{
    if (!IsTimedOut()) return false;
    SetBusy(false);
    return true;
}

std::chrono::steady_clock::time_point AdBusyState::Now() const { return now ? now() : std::chrono::steady_clock::now(); }

} // namespace VeskGames::ad
