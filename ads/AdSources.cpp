#include "ads/AdSources.h"

#include "ads/AdAdapterRegistry.h"
#include "ads/DebugAdAdapter.h"
#include "ads/MaxAdAdapter.h"

namespace VeskGames::ad {

// The condition is a compile-time constant, so a build without the debug source discards that
// call, though DebugAdAdapter must still be declared.
void RegisterAdSources(AdAdapterRegistry& registry)
{
    MaxAdAdapter::Register(registry);
    if constexpr (HasDebugAdSource()) DebugAdAdapter::Register(registry);
}

} // namespace VeskGames::ad
