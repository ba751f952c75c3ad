/*
 * Keeps a map from class names to constructors and uses it to turn an ad configuration into a
 * running source. CreateStarted walks the whole path: Serves checks the adID, ClassName builds the
 * key, Create calls the stored constructor, and init starts the result. A failure along the way
 * ends as nullptr, so callers test the pointer instead of catching.
 */
#include "ads/AdAdapterRegistry.h"

#include "ads/IAdAdapter.h"

#include "framework/utils/GameUtils.h"

#include "engine/core/Log.h"

#include <exception>
#include <utility>

namespace VeskGames::ad {

namespace {
std::string AdIdText(const Config::AdConfig& config) { return config.adID.value_or(""); }

// The game's sources register here at start-up, before the ad manager starts.
AdAdapterRegistry defaultRegistry;
} // namespace

AdAdapterRegistry& AdAdapterRegistry::Default() { return defaultRegistry; }

std::string AdAdapterRegistry::ClassName(std::string_view adID)
{
    return Utils::GameUtils::Capitialize(adID) + "AdAdapter";
}

void AdAdapterRegistry::Register(std::string className, Constructor constructor)
{
    constructors.insert_or_assign(std::move(className), std::move(constructor));
}

void AdAdapterRegistry::Unregister(std::string_view className)
{
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string. Erasing goes through the iterator, and an unknown name changes nothing.
    const auto found = constructors.find(className);
    if (found != constructors.end()) constructors.erase(found);
}

bool AdAdapterRegistry::Contains(std::string_view className) const { return constructors.contains(className); }

bool AdAdapterRegistry::Serves(const Config::AdConfig& config) const
{
    return config.adID.has_value() && Contains(ClassName(*config.adID));
}

std::unique_ptr<IAdAdapter> AdAdapterRegistry::Create(std::string_view className) const
{
    const auto found = constructors.find(className);
    // An empty constructor can be registered too: Contains then answers true, yet nothing can be
    // made from it. Both cases return without a log line here; CreateStarted writes one.
    if (found == constructors.end() || !found->second) return nullptr;
    try {
        return found->second();
    } catch (const std::exception& error) {
        engine::LogError("creating the ad source ", className, " failed: ", error.what());
    } catch (...) {
        engine::LogError("creating the ad source ", className, " failed");
    }
    return nullptr;
}

std::unique_ptr<IAdAdapter> AdAdapterRegistry::CreateStarted(const Config::AdConfig& config) const
{
    // Serves has to come first, because it is what proves that adID holds a value before it is
    // dereferenced.
    std::unique_ptr<IAdAdapter> adapter = Serves(config) ? Create(ClassName(*config.adID)) : nullptr;
    if (!adapter) {
        engine::LogError("AdAdapter is Null![adID=", AdIdText(config), "]");
        return nullptr;
    }
    // A source that cannot start would fail every later call; it is left out, so the ad
    // manager never hears of a configuration that has no working source.
    try {
        // The unique_ptr still owns the source while init runs, so a throw destroys the
        // half-started source on the way out.
        adapter->init(config.appID, config.appKey, config);
        return adapter;
    } catch (const std::exception& error) {
        engine::LogError("starting the ad source \"", AdIdText(config), "\" failed: ", error.what());
    } catch (...) {
        engine::LogError("starting the ad source \"", AdIdText(config), "\" failed");
    }
    return nullptr;
}

} // namespace VeskGames::ad
