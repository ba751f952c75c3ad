/*
 * Maps a load type to a newly built mediation policy, moving the definition into the one that is
 * made; the caller owns the result.
 */
#include "ads/AdapterFactory.h"

#include "ads/CompositeAdAdapter.h"
#include "ads/PercentAdAdapter.h"
#include "ads/PercentEachAdAdapter.h"

#include <utility>

namespace AdConstant {

std::unique_ptr<VeskGames::ad::IAdapterFactory> GetAdapterFactory(AdLoadType loadType, VeskGames::ad::AdPolicyDef def)
{
    switch (loadType) {
    case AdLoadType::Percent: return std::make_unique<VeskGames::ad::PercentAdAdapter>(std::move(def));
    case AdLoadType::PercentEach: return std::make_unique<VeskGames::ad::PercentEachAdAdapter>(std::move(def));
    case AdLoadType::NONE:
    // Leaves the switch for the return below, which unlisted values reach too, so the result is
    // never null.
    case AdLoadType::Composite: break;
    }
    return std::make_unique<VeskGames::ad::CompositeAdAdapter>(std::move(def));
}

} // namespace AdConstant
