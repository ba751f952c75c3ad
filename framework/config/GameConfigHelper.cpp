/*
 * Reads the built-in game configuration document and keeps the handlers of the two configuration
 * events. The reads build on one another: GetLocalAdConfigJson loads and caches the text,
 * LocalFirstEntry parses it afresh on each call and picks configs[0], and GetLocalConfig and
 * GetLocalAdConfig turn that entry into text or a record. The cached text, the handler lists and
 * the entry pointer are static state without a lock.
 */
#include "framework/config/GameConfigHelper.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"
#include "engine/resources/Resources.h"

#include <utility>

namespace VeskGames::Config {

namespace {

// The document's configs[0] as parsed JSON; nullopt, logged, when the document is not there,
// not JSON, or has no first entry that is an object.
std::optional<engine::Json> LocalFirstEntry()
{
    // No log here, since GetLocalAdConfigJson has already reported an empty result.
    const std::string text = GameConfigHelper::GetLocalAdConfigJson();
    if (text.empty()) return std::nullopt;
    const std::optional<engine::Json> document = engine::ParseJson(text, GameConfigHelper::LocalConfigPath);
    if (!document) return std::nullopt;
    const auto configs = document->find("configs");  // end() for a document that is no object
    // The end() test must come first, because the later ones dereference the iterator; front() in
    // turn needs a non-empty array.
    if (configs == document->end() || !configs->is_array() || configs->empty() || !configs->front().is_object()) {
        engine::LogError(GameConfigHelper::LocalConfigPath, ": the built-in document has no entry configs[0]");
        return std::nullopt;
    }
    // Returned as a copy, because document is destroyed when this function returns.
    return configs->front();
}

} // namespace

std::string GameConfigHelper::GetLocalAdConfigJson()
{
    if (!configText.empty()) return configText;
    std::optional<std::string> text = engine::Resources::LoadText(LocalConfigPath);
    if (!text || text->empty()) {
        engine::LogError("the built-in game configuration ", LocalConfigPath, " is missing or empty");
        return "";
    }
    configText = std::move(*text);
    return configText;
}

std::string GameConfigHelper::GetLocalConfig()
{
    const std::optional<engine::Json> entry = LocalFirstEntry();
    if (!entry) return "";
    // Compact text without line breaks; replace puts U+FFFD in place of invalid UTF-8, where the
    // default strict handler would throw.
    return entry->dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

std::optional<AdConfig> GameConfigHelper::GetLocalAdConfig()
{
    const std::optional<engine::Json> entry = LocalFirstEntry();
    if (!entry) return std::nullopt;
    const auto adConfigs = entry->find("adConfigs");
    if (adConfigs == entry->end() || !adConfigs->is_array() || adConfigs->empty()) {
        engine::LogError(LocalConfigPath, ": the built-in document's first entry has no adConfigs[0]");
        return std::nullopt;
    }
    AdConfig config;
    const std::string context = engine::Concat(LocalConfigPath, ".configs[0].adConfigs[0]");
    if (!engine::FromJson(adConfigs->front(), config, context)) return std::nullopt;
    return config;
}

void GameConfigHelper::SetonConfigLoadedEvent(ConfigHandler handler)
{
    // Calling an empty std::function throws, so one is dropped here and Raise needs no check.
    if (handler) onConfigLoadedEvent.push_back(std::move(handler));
}

void GameConfigHelper::SetonRemoteConfigLoadedEvent(ConfigHandler handler)
{
    if (handler) onRemoteConfigLoadedEvent.push_back(std::move(handler));
}

void GameConfigHelper::Reset()
{
    instance = nullptr;
    // Empty text makes the next read load the resource again.
    configText.clear();
    onConfigLoadedEvent.clear();
    onRemoteConfigLoadedEvent.clear();
}

void GameConfigHelper::Raise(const std::vector<ConfigHandler>& handlers, IGameConfig& config)
{
    // A copy, so that a handler may add handlers without invalidating this walk.
    const std::vector<ConfigHandler> current = handlers;
    for (const ConfigHandler& handler : current) handler(config);
}

} // namespace VeskGames::Config
