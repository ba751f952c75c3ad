#pragma once
// The ad sources this build has, registered by class name for the policies: the MAX source
// always, the debug source only in debug builds. Called once at start-up, before the ad manager
// starts; main thread.

namespace VeskGames::ad {

class AdAdapterRegistry;

void RegisterAdSources(AdAdapterRegistry& registry);

// Whether this build has the debug source at all.
[[nodiscard]] constexpr bool HasDebugAdSource()
{
#ifdef BUBBLES_DEBUG_AD_SOURCE
    return true;
#else
    return false;
#endif
}

} // namespace VeskGames::ad
