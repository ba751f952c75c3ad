#pragma once
// Makes the mediation policy the build-time configuration names.

#include "ads/AdPolicyDef.h"
#include "ads/IAdapterFactory.h"

#include "framework/config/AdConstant.h"

#include <memory>

namespace AdConstant {

// Percent and PercentEach give their policies; Composite, NONE and any value outside the
// enumeration give the Composite policy.
[[nodiscard]] std::unique_ptr<VeskGames::ad::IAdapterFactory> GetAdapterFactory(AdLoadType loadType,
                                                                               VeskGames::ad::AdPolicyDef def = {});

} // namespace AdConstant
