/*
 * Fills an in-memory dictionary from two JSON resources chosen by one language name, and
 * translates by looking the text up in it. Init takes the language from the configuration and
 * passes it to Load, which replaces everything held before. The texts and the language names are
 * read independently, so losing one resource does not cost the other.
 */
#include "framework/localization/Lang.h"

#include "framework/config/AppConfig.h"

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "engine/resources/Resources.h"

#include <optional>

namespace VeskGames::i18n {
namespace {

// Gives nothing for a missing resource, a failed parse or a root that is not an object. A missing
// resource is not logged here, which lets Load try a second path first.
std::optional<engine::Json> ReadObject(const std::string& path)
{
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    std::optional<engine::Json> document = engine::ParseJson(*text, path);
    if (document && !document->is_object()) {
        engine::LogError("Language table \"", path, "\" is not an object");
        return std::nullopt;
    }
    return document;
}

// An absent member and one of another type both come back as an empty string.
std::string StringMember(const engine::Json& record, const char* name)
{
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

std::string Lang::translate(const std::string& key) const
{
    auto found = localizedText.find(key);
    return found == localizedText.end() ? key : found->second;
}

void Lang::Init()
{
    const BuildTools::Config::AppConfig* config = BuildTools::Config::AppConfig::Instance();
    Load(config ? config->lang() : "en");
}

void Lang::Load(const std::string& language)
{
    // Set before reading, so the chosen language is known to LangImage and LangText even when its
    // table fails to load.
    _language = language;
    localizedText.clear();
    _langNames.clear();
    Font.clear();

    const std::string path = "Lang/" + language;
    if (std::optional<engine::Json> table = ReadObject(path)) {
        Font = StringMember(*table, "fontPath");
        if (!Font.empty() && !engine::Resources::Exists(Font)) {
            engine::LogError("Font resource \"", Font, "\" named by \"", path, "\" is missing; texts keep the default font");
        }
        auto items = table->find("items");
        if (items != table->end() && items->is_array()) {
            for (const engine::Json& item : *items) {
                if (!item.is_object()) continue;
                // Items without a string key share the empty key: the first is stored, the next
                // ones are logged as repeats.
                const std::string key = StringMember(item, "key");
                if (!localizedText.emplace(key, StringMember(item, "value")).second) {
                    engine::LogError("Language table \"", path, "\" repeats the key \"", key, "\"; kept the first");
                }
            }
        }
    } else {
        engine::LogError("Language table resource \"", path, "\" is missing or unreadable");
    }

    std::optional<engine::Json> names = ReadObject("Lang/name/" + language);
    // The English names stand in when the language has no usable list of its own.
    if (!names) names = ReadObject("Lang/name/en");
    if (!names) {
        engine::LogError("Language names resource \"Lang/name/", language, "\" is missing");
        return;
    }
    auto list = names->find("names");
    if (list == names->end() || !list->is_array()) return;
    for (const engine::Json& name : *list) {
        if (name.is_string()) _langNames.push_back(name.get<std::string>());
    }
}

} // namespace VeskGames::i18n
