#pragma once
// Where the sources hand every paid-revenue record: one optional action, called when set. The ad
// manager owns the single instance. Main thread.

#include "ads/AdDetailInfo.h"

#include <functional>

namespace VeskGames::ad {

class AdContributionManager {
public:
    using ContributionAction = std::function<void(const AdDetailInfo& adDetailInfo)>;

    // Does nothing while no action is set; a throwing action is logged and goes no further.
    void OnContribution(const AdDetailInfo& adDetailInfo) const;

    ContributionAction OnContributionAction;
};

} // namespace VeskGames::ad
