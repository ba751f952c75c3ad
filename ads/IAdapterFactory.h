#pragma once
// A mediation policy: turns the configured ad sources into the one adapter the ad manager
// drives. The manager owns the policy; the adapter lives as long as the policy. Main thread.

#include "framework/config/AdConfig.h"

#include <optional>
#include <vector>

namespace VeskGames::ad {

class IAdAdapter;

class IAdapterFactory {
public:
    IAdapterFactory() = default;
    IAdapterFactory(const IAdapterFactory&) = delete;
    IAdapterFactory& operator=(const IAdapterFactory&) = delete;
    virtual ~IAdapterFactory() = default;

    // Creates and starts the sources; returns the configurations that produced a source, or
    // nullopt when there are no ads at all.
    [[nodiscard]] virtual std::optional<std::vector<Config::AdConfig>> Init(const std::vector<Config::AdConfig>& adConfigs) = 0;
    [[nodiscard]] virtual IAdAdapter& GetAdapter() = 0;
};

} // namespace VeskGames::ad
