/*
 * Keeps one map of keys to texts for each loaded sheet, in the language stored in the preferences.
 * The formatting lookup goes through CheckLanguageSheet, which calls SetLanguage to read the JSON
 * and pick a column when the sheet is absent. A change of language is stored first, then the
 * sheets already loaded are rebuilt and only then are the listeners told, so they see the new
 * texts. The two-argument lookup goes to the game screens' table instead and leaves the sheets
 * alone.
 */
#include "framework/localization/Localization.h"

#include "framework/localization/GameLanguageLocalizationManager.h"
#include "framework/localization/SystemLanguage.h"
#include "framework/localization/TextReplace.h"

#include "framework/utils/StringFormat.h"

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

#include <optional>
#include <vector>

namespace {

constexpr const char* LanguageKey = "Localization_Key";

// Anything but a string gives an empty text, so an entry without the wanted column keeps its key
// with an empty text.
std::string StringMember(const engine::Json& record, const char* name)
{
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

const char* ColumnOf(LanguageEnum language)
{
    switch (language) {
    case LanguageEnum::ChineseSimplified:
    case LanguageEnum::ChineseTraditional: return "Zh";
    case LanguageEnum::Portuguese: return "Pt";
    case LanguageEnum::English: break;
    }
    return "En";
}

} // namespace

void Localization::Init()
{
    // The stored language is replaced by one derived from the device: a Traditional Chinese device
    // is stored as ChineseSimplified, and a Japanese one, like the others not tested here, as
    // English.
    const framework::SystemLanguage system = framework::CurrentSystemLanguage();
    LanguageEnum language = LanguageEnum::English;
    if (system == framework::SystemLanguage::Chinese || system == framework::SystemLanguage::ChineseSimplified ||
        system == framework::SystemLanguage::ChineseTraditional) {
        language = LanguageEnum::ChineseSimplified;
    } else if (system == framework::SystemLanguage::Portuguese) {
        language = LanguageEnum::Portuguese;
    }
    ResetLanguage(language);
}

LanguageEnum Localization::CurrentLanguage() const
{
    const int stored = engine::Prefs::GetInt(LanguageKey, 0);
    // The range is checked before the cast; a stored -1, for example, reads as ChineseSimplified.
    return stored >= 0 && stored <= static_cast<int>(LanguageEnum::Portuguese) ? static_cast<LanguageEnum>(stored)
                                                                              : LanguageEnum::ChineseSimplified;
}

void Localization::ResetLanguage(LanguageEnum language)
{
    engine::Prefs::SetInt(LanguageKey, static_cast<int>(language));
    // The indices are copied first because erasing a failed sheet during a walk over languageDic
    // would invalidate the iterator.
    std::vector<int> loaded;
    for (const auto& [index, sheet] : languageDic) loaded.push_back(index);
    for (int index : loaded) {
        if (!SetLanguage(language, index)) languageDic.erase(index);
    }
    // Listeners may remove themselves while being told.
    const std::map<int, std::function<void()>> listeners = onChangeLanguage;
    for (const auto& [id, listener] : listeners) {
        // A listener removed by an earlier one in this round is skipped, and one added during the
        // round waits for the next change.
        if (onChangeLanguage.contains(id)) listener();
    }
}

bool Localization::SetLanguage(LanguageEnum language, int sheetIndex)
{
    // The entry exists, empty, from here on, even when loading fails. The callers here erase it in
    // that case, or CheckLanguageSheet would take the sheet as loaded and not try again.
    std::map<std::string, std::string>& sheet = languageDic[sheetIndex];
    sheet.clear();
    const std::string path = "Json/LocalizationData" + std::to_string(sheetIndex);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::LogError("Localization sheet resource \"", path, "\" is missing");
        return false;
    }
    const std::optional<engine::Json> document = engine::ParseJson(*text, path);
    if (!document) return false;
    auto data = document->find("Data");
    if (!document->is_object() || data == document->end() || !data->is_array()) {
        engine::LogError("Localization sheet \"", path, "\" has no Data list");
        return false;
    }
    const char* column = ColumnOf(language);
    for (const engine::Json& entry : *data) {
        if (!entry.is_object()) continue;
        const std::string key = StringMember(entry, "Key");
        // The first entry with a key wins. Entries without a Key share the empty key, so the
        // second of them is logged as a duplicate.
        if (sheet.contains(key)) {
            engine::LogError("Localization Same Key : " + key);
            continue;
        }
        sheet.emplace(key, StringMember(entry, column));
    }
    return true;
}

void Localization::ReleaseLanguageSheet(int sheetIndex)
{
    languageDic.erase(sheetIndex);
}

void Localization::CheckLanguageSheet(int sheetIndex)
{
    if (languageDic.contains(sheetIndex)) return;
    if (!SetLanguage(CurrentLanguage(), sheetIndex)) languageDic.erase(sheetIndex);
}

std::string Localization::GetLable(const std::string& key, int /*sheetIndex*/)
{
    GameLanguage::GameLanguageLocalizationManager* manager = GameLanguage::GameLanguageLocalizationManager::Instance();
    if (!manager) return key;
    return framework::WithLineBreaks(manager->GetString(key));
}

std::string Localization::GetLable(const std::string& key, const std::string& obj, int sheetIndex)
{
    CheckLanguageSheet(sheetIndex);
    auto sheet = languageDic.find(sheetIndex);
    // Absent when loading failed; the next call tries the load again.
    if (sheet == languageDic.end()) return key;
    auto found = sheet->second.find(key);
    if (found == sheet->second.end()) return key;
    // The text comes from data: a bad placeholder stays as written, it never throws.
    return Format(found->second, obj);
}

int Localization::AddOnChangeLanguage(std::function<void()> listener)
{
    // Ids start at 1, so 0 can stand for no subscription.
    const int id = nextListenerId++;
    onChangeLanguage.emplace(id, std::move(listener));
    return id;
}

void Localization::RemoveOnChangeLanguage(int id)
{
    onChangeLanguage.erase(id);
}
