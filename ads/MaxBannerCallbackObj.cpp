/*
 * Holds back one reload callback for a real-time delay: ReloadAfter claims the pending flag and
 * starts the coroutine, which releases it.
 */
#include "ads/MaxBannerCallbackObj.h"

#include "engine/tasks/Waits.h"

#include <utility>

namespace VeskGames::ad {

bool MaxBannerCallbackObj::ReloadAfter(double delaySeconds, std::function<void()> reload)
{
    if (isPending) return false;
    isPending = true;
    StartTask(Reload(delaySeconds, std::move(reload)));
    return true;
}

engine::Task MaxBannerCallbackObj::Reload(double delaySeconds, std::function<void()> reload)
{
    co_await engine::WaitRealSeconds(delaySeconds);
    // Cleared before the call, so the callback can schedule another reload.
    isPending = false;
    if (reload) reload();
}

} // namespace VeskGames::ad
