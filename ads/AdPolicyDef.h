#pragma once
// What a mediation policy depends on, filled in with designated initialisers; a member left
// empty takes the game's own (the default registry, GameUtils::WeightRandom over the engine's
// random source, the framework's tracking hook). Tests pass their own.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace VeskGames::ad {

class AdAdapterRegistry;

struct AdPolicyDef {
    using WeightRandom = std::function<int(const std::vector<int>& weights)>;
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // parameters is null where the event has none.
    using TrackEvent = std::function<void(const std::string& eventName, const Parameters* parameters)>;

    const AdAdapterRegistry* registry = nullptr;  // not owned; must outlive the policy
    WeightRandom weightRandom;  // an index into weights, -1 when nothing can be chosen
    TrackEvent trackEvent;

    // A copy with every empty member filled with the game's own.
    [[nodiscard]] AdPolicyDef Resolved() const;
};

} // namespace VeskGames::ad
