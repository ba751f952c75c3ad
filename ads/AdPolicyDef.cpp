/*
 * Fills a policy definition's gaps on a copy, so the caller's own definition stays as it was. Only
 * empty members are replaced, which lets a caller supply one dependency and take the defaults for
 * the others.
 */
#include "ads/AdPolicyDef.h"

#include "ads/AdAdapterRegistry.h"

#include "framework/events/TrackEventHook.h"
#include "framework/utils/GameUtils.h"

namespace VeskGames::ad {

AdPolicyDef AdPolicyDef::Resolved() const
{
    AdPolicyDef resolved = *this;
    if (!resolved.registry) resolved.registry = &AdAdapterRegistry::Default();
    if (!resolved.weightRandom) resolved.weightRandom = [](const std::vector<int>& w) { return Utils::GameUtils::WeightRandom(w); };
    if (!resolved.trackEvent) {
        resolved.trackEvent = [](const std::string& eventName, const Parameters* parameters) {
            Tracking::TrackEventHook::Send(eventName, parameters);
        };
    }
    return resolved;
}

} // namespace VeskGames::ad
