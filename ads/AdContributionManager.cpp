#include "ads/AdContributionManager.h"

#include "engine/core/Log.h"

#include <exception>

namespace VeskGames::ad {

void AdContributionManager::OnContribution(const AdDetailInfo& adDetailInfo) const
{
    if (!OnContributionAction) return;
    // Called from the sources' revenue callbacks: a failing action must not reach them.
    try {
        OnContributionAction(adDetailInfo);
    } catch (const std::exception& error) {
        engine::LogError("the ad contribution action failed: ", error.what());
    } catch (...) {
        engine::LogError("the ad contribution action failed");
    }
}

} // namespace VeskGames::ad
