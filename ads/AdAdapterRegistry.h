#pragma once
// Ad sources by class name ("max" is served by the class registered as "MaxAdAdapter"): the
// policies create their sources here. Sources register at start-up, before the ad manager
// starts; main thread.

#include "framework/config/AdConfig.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace VeskGames::ad {

class IAdAdapter;

class AdAdapterRegistry {
public:
    using Constructor = std::function<std::unique_ptr<IAdAdapter>()>;

    // The registry the game's sources register in.
    static AdAdapterRegistry& Default();

    // The class name of an adID: its first character upper-cased, then "AdAdapter".
    [[nodiscard]] static std::string ClassName(std::string_view adID);

    // A second registration of a name replaces the first.
    void Register(std::string className, Constructor constructor);
    void Unregister(std::string_view className);
    [[nodiscard]] bool Contains(std::string_view className) const;
    // Whether the configuration's adID names a registered source (false for no adID).
    [[nodiscard]] bool Serves(const Config::AdConfig& config) const;

    // A new source of that class, nullptr when none is registered or its constructor fails.
    [[nodiscard]] std::unique_ptr<IAdAdapter> Create(std::string_view className) const;
    // The configuration's source, created and started with init(appID, appKey, config). Logs
    // "AdAdapter is Null![adID=...]" and returns nullptr when no class serves the adID; a
    // source whose construction or init throws is logged and dropped (nullptr).
    [[nodiscard]] std::unique_ptr<IAdAdapter> CreateStarted(const Config::AdConfig& config) const;

private:
    std::map<std::string, Constructor, std::less<>> constructors;
};

} // namespace VeskGames::ad
