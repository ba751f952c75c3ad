/*
 * Picks a language code for the device, finds that language's column in the CSV table and answers
 * lookups from a map holding that one column. Detection turns the platform's language text into a
 * code and then checks it against the table's header line, which is static and has to be filled
 * before that check. The first lookup loads the table; later ones go straight to the map. Creation
 * works out only the font path and leaves the map empty.
 */
#include "framework/localization/GameLanguageLocalizationManager.h"

#include "framework/localization/CsvTable.h"
#include "framework/localization/SystemLanguage.h"
#include "framework/localization/TextReplace.h"

#include "framework/debug/DebugTool.h"
#include "framework/platform/GamePlugin.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace GameLanguage {
namespace {

// Looks for each fragment anywhere in the text, ignoring case, and the first rule that hits wins,
// so the order of the rules is part of the mapping. "pt-BR" gives PT; a text with none of the
// fragments, the empty one included, gives EN.
NativeSystemLanguage DetectFromText(std::string_view language)
{
    struct Rule { std::string_view fragment; NativeSystemLanguage code; };
    static constexpr Rule rules[] = {
        {"cn", NativeSystemLanguage::EN},  {"pt", NativeSystemLanguage::PT}, {"in", NativeSystemLanguage::ID},
        {"th", NativeSystemLanguage::TH},  {"fil", NativeSystemLanguage::PH}, {"vi", NativeSystemLanguage::VN},
        {"ms", NativeSystemLanguage::MS},  {"es", NativeSystemLanguage::ES},
    };
    for (const Rule& rule : rules) {
        if (framework::ContainsIgnoringCase(language, rule.fragment)) return rule.code;
    }
    return NativeSystemLanguage::EN;
}

// Without a line feed, find returns npos and the whole text is taken as the line. The carriage
// return is dropped so that it does not add an empty cell after the last column name.
std::string FirstLine(std::string_view text)
{
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(line);
}

// The header cells name the columns; the code is usable only when one of them is its name.
bool HeaderNames(const std::string& header, const std::string& name)
{
    std::vector<std::string> cells = framework::SplitCsvRow(header);
    // Equal length plus containment amounts to equality ignoring case, so a longer cell that
    // merely contains the name does not match. Cell 0 heads the key column and is passed over;
    // with no cells the offset stays 0 to keep the range valid.
    return std::any_of(cells.begin() + (cells.empty() ? 0 : 1), cells.end(), [&](const std::string& cell) {
        return cell.size() == name.size() && framework::ContainsIgnoringCase(cell, name);
    });
}

} // namespace

int GameLanguageLocalizationManager::GetNativeSystem()
{
    const std::string language = VeskGames::Utils::GamePlugin::GetLanguage();
    NativeSystemLanguage code = DetectFromText(language);
    // Needed when this runs before any load, as it does from AwakeValidly. If the resource cannot
    // be read, the header stays empty, names no language and the result is EN.
    if (langs.empty()) {
        if (std::optional<std::string> text = engine::Resources::LoadText(ResourcePath)) langs = FirstLine(*text);
    }
    if (!HeaderNames(langs, ToString(code))) code = NativeSystemLanguage::EN;
    if (!isDebugCurrLanuage) {
        isDebugCurrLanuage = true;
        DebugTool::Log("Game language: " + language + " -> " + ToString(code) + " (system " +
                       framework::ToString(framework::CurrentSystemLanguage()) + ")");
    }
    return static_cast<int>(code);
}

// Does not set currentLanguage, which keeps its initial 0 until the first lookup loads the table.
void GameLanguageLocalizationManager::AwakeValidly()
{
    Font = "Fonts/" + ToString(static_cast<NativeSystemLanguage>(GetNativeSystem()));
    if (!engine::Resources::Exists(Font)) {
        engine::LogError("Font resource \"", Font, "\" is missing; the screens keep the default font");
    }
}

void GameLanguageLocalizationManager::LoadLocalization()
{
    // Set before anything can fail, so a missing resource is reported once and not read again on
    // every lookup.
    isLoaded = true;
    localization.clear();
    const std::optional<std::string> text = engine::Resources::LoadText(ResourcePath);
    // The header read now is the one this table is loaded with, even if an earlier table set it.
    if (text) langs = FirstLine(*text);
    // Has to follow the header assignment above, because GetNativeSystem checks the detected code
    // against that line.
    currentLanguage = GetNativeSystem();
    engine::Prefs::SetInt("currentLanguage", currentLanguage);
    if (!text) {
        engine::LogError("String table resource \"LocalizationData1\" (", ResourcePath,
                         ") is missing; its keys read as themselves");
        return;
    }
    // The column is found from the header cells, so a table that orders its languages
    // differently from the codes still gives each language its own text.
    const std::vector<framework::CsvRow> rows = framework::ReadCsvRows(*text);
    // The position used when no header cell matches: one past the code, as cell 0 is the key, so
    // code 0 reads column 1. With the header "key,PT,EN" and the name "EN", the loop below finds
    // column 2 instead.
    std::size_t column = static_cast<std::size_t>(currentLanguage) + 1;
    if (!rows.empty()) {
        const std::vector<std::string>& header = rows.front().cells;
        const std::string name = ToString(static_cast<NativeSystemLanguage>(currentLanguage));
        for (std::size_t i = 1; i < header.size(); ++i) {
            if (header[i].size() == name.size() && framework::ContainsIgnoringCase(header[i], name)) {
                column = i;
                break;
            }
        }
    }
    // The header row goes through this loop too, so its first cell becomes an ordinary key whose
    // text is the language's column name.
    for (const framework::CsvRow& row : rows) {
        // A row cut short by an empty last cell ends up here: "greet,Hi," splits into two cells,
        // so column 2 does not exist and the key stays unloaded.
        if (row.cells.size() <= column) {
            engine::LogError("LocalizationData1 line ", row.lineNumber, ": no text in column ", column, "; row skipped");
            continue;
        }
        // A line break in a key is written as backslash-n, as in the texts: the callers' keys
        // hold real ones, and a table line cannot.
        const std::string key = framework::WithLineBreaks(row.cells.front());
        // emplace leaves an existing entry alone, so the first row with a key keeps its text.
        if (!localization.emplace(key, row.cells[column]).second) {
            engine::LogError("LocalizationData1 line ", row.lineNumber, ": key \"", key,
                             "\" is already loaded; row skipped");
        }
    }
}

// The pointer leads into the map and holds only until the next load clears it. Null means the key
// is absent, which differs from a key with an empty text.
const std::string* GameLanguageLocalizationManager::Find(const std::string& key)
{
    if (!isLoaded) LoadLocalization();
    auto found = localization.find(key);
    return found == localization.end() ? nullptr : &found->second;
}

std::string GameLanguageLocalizationManager::GetString(const std::string& key)
{
    if (!isLoaded) LoadLocalization();
    auto found = localization.find(key);
    if (found == localization.end()) return key;
    // Storing the converted text means the overloads that read through Find also see real line
    // breaks for this key afterwards. The "*" replacement below touches only the returned copy.
    found->second = framework::WithLineBreaks(found->second);
    return framework::ReplaceAll(found->second, "*", "email");
}

std::string GameLanguageLocalizationManager::GetString(const std::string& key, std::string_view xxx)
{
    const std::string* text = Find(key);
    if (!text) return std::string(NotFound);
    return framework::ReplaceAll(*text, "XXX", xxx);
}

std::string GameLanguageLocalizationManager::GetString(const std::string& key, std::string_view xxx,
                                                       std::string_view yyy)
{
    const std::string* text = Find(key);
    if (!text) return std::string(NotFound);
    // The second replacement runs over the result of the first, so a "YYY" inside xxx is replaced
    // as well. "XXX/YYY" with "3" and "10" becomes "3/10".
    return framework::ReplaceAll(framework::ReplaceAll(*text, "XXX", xxx), "YYY", yyy);
}

} // namespace GameLanguage
