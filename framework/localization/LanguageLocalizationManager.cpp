/*
 * Chooses a language code from the system language and the platform's language text, then loads
 * that language's CSV column into one map and column 1 into a second map as a reserve. Both maps
 * are filled together on the first lookup and hold the same keys. Single-argument lookups turn
 * written line breaks into real ones and store them, while the XXX and YYY forms read the stored
 * text as it stands. GetSecondString turns to the reserve when the main text is empty.
 */
#include "framework/localization/LanguageLocalizationManager.h"

#include "framework/localization/CsvTable.h"
#include "framework/localization/SystemLanguage.h"
#include "framework/localization/TextReplace.h"

#include "framework/debug/DebugTool.h"
#include "framework/platform/GamePlugin.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include <cstddef>

namespace vesk {
namespace {

// The first fragment found anywhere in the text decides, ignoring case, so moving a rule can
// change the result for a text that holds two of them. "pt-BR" gives BR, and a text that matches
// nothing gives US.
NativeSystemLanguage DetectFromText(std::string_view language)
{
    struct Rule { std::string_view fragment; NativeSystemLanguage code; };
    // A "cn" device gets the English column on purpose: the reward modules speak English there.
    static constexpr Rule rules[] = {
        {"cn", NativeSystemLanguage::US},  {"jp", NativeSystemLanguage::JP}, {"pt", NativeSystemLanguage::BR},
        {"kr", NativeSystemLanguage::KR},  {"in", NativeSystemLanguage::ID}, {"th", NativeSystemLanguage::TH},
        {"fil", NativeSystemLanguage::PH}, {"vi", NativeSystemLanguage::VN}, {"ms", NativeSystemLanguage::MY},
        {"es", NativeSystemLanguage::MX},
    };
    for (const Rule& rule : rules) {
        if (framework::ContainsIgnoringCase(language, rule.fragment)) return rule.code;
    }
    return NativeSystemLanguage::US;
}

} // namespace

int LanguageLocalizationManager::GetNativeSystem()
{
    // Read even when the system language decides, since the log line below prints it.
    const std::string language = VeskGames::Utils::GamePlugin::GetLanguage();
    const framework::SystemLanguage system = framework::CurrentSystemLanguage();
    NativeSystemLanguage code = NativeSystemLanguage::US;
    // Japanese and Korean are settled by the system language before the text is looked at. The
    // "jp" and "kr" rules still serve devices whose system language says something else.
    if (system == framework::SystemLanguage::Japanese) {
        code = NativeSystemLanguage::JP;
    } else if (system == framework::SystemLanguage::Korean) {
        code = NativeSystemLanguage::KR;
    } else {
        code = DetectFromText(language);
    }
    if (!isDebugCurrLanuage) {
        isDebugCurrLanuage = true;
        DebugTool::Log("Device language: " + language + " -> " + ToString(code) + " (system " +
                       framework::ToString(system) + ")");
    }
    return static_cast<int>(code);
}

void LanguageLocalizationManager::LoadLocalization()
{
    // Set first, so a missing table is reported once and later lookups find empty maps without
    // another read.
    isLoaded = true;
    localization.clear();
    secondLocalization.clear();
    currentLanguage = GetNativeSystem();
    // GameLanguageLocalizationManager writes the same preference key, so the stored code is that
    // of whichever manager loaded last.
    engine::Prefs::SetInt("currentLanguage", currentLanguage);
    const std::optional<std::string> text = engine::Resources::LoadText(ResourcePath);
    if (!text) {
        engine::LogError("String table resource \"Localization\" (", ResourcePath,
                         ") is missing; its texts read as not found");
        return;
    }
    // The column follows from the code alone and the header is not consulted: code 0 reads column
    // 1, code 3 column 4. The table's columns must therefore keep the order of the enumeration's
    // values.
    const std::size_t column = static_cast<std::size_t>(currentLanguage) + 1;
    for (const framework::CsvRow& row : framework::ReadCsvRows(*text)) {
        // Reading column 4 takes at least five cells. An empty cell at the very end of a row is
        // not produced by the splitter, so such a row is skipped, not stored as an empty text.
        if (row.cells.size() <= column) {
            engine::LogError("Localization line ", row.lineNumber, ": no text in column ", column,
                             " for language ", ToString(static_cast<NativeSystemLanguage>(currentLanguage)),
                             "; row skipped");
            continue;
        }
        // A line break in a key is written as backslash-n, as in the texts.
        const std::string key = framework::WithLineBreaks(row.cells.front());
        // Checked before either insertion, so a repeated key changes neither map and both keep the
        // first row's texts.
        if (localization.contains(key)) {
            engine::LogError("Localization line ", row.lineNumber, ": key \"", key, "\" is already loaded; row skipped");
            continue;
        }
        localization.emplace(key, row.cells[column]);
        secondLocalization.emplace(key, row.cells[1]);
    }
}

// Null stands for a missing key only; an empty text still gives a pointer. The pointer is good
// until the maps are loaded again.
const std::string* LanguageLocalizationManager::Find(const std::string& key)
{
    if (!isLoaded) LoadLocalization();
    auto found = localization.find(key);
    return found == localization.end() ? nullptr : &found->second;
}

std::string LanguageLocalizationManager::GetString(const std::string& key)
{
    if (!isLoaded) LoadLocalization();
    auto found = localization.find(key);
    if (found == localization.end()) return std::string(NotFound);
    // The stored text keeps its "*", which is replaced only in the returned copy.
    found->second = framework::WithLineBreaks(found->second);
    return framework::ReplaceAll(found->second, "*", "email");
}

std::string LanguageLocalizationManager::GetSecondString(const std::string& key)
{
    std::string text = GetString(key);
    // A missing key returns here too, as NotFound is not empty. The reserve is for keys whose own
    // cell is blank: "k,Hi,," read at column 2 gives an empty text, and the lookup below then
    // yields "Hi".
    if (!text.empty()) return text;
    auto second = secondLocalization.find(key);
    if (second == secondLocalization.end()) return text;
    return framework::ReplaceAll(framework::WithLineBreaks(second->second), "*", "email");
}

std::string LanguageLocalizationManager::GetString(const std::string& key, std::string_view xxx)
{
    const std::string* text = Find(key);
    if (!text) return std::string(NotFound);
    return framework::ReplaceAll(*text, "XXX", xxx);
}

std::string LanguageLocalizationManager::GetString(const std::string& key, std::string_view xxx, std::string_view yyy)
{
    const std::string* text = Find(key);
    if (!text) return std::string(NotFound);
    // XXX goes first and YYY is then sought in the result, so text inserted through xxx is
    // searched as well.
    return framework::ReplaceAll(framework::ReplaceAll(*text, "XXX", xxx), "YYY", yyy);
}

// Registers, under the class's name, a template function that attaches the manager to the root
// object it is given.
void RegisterLocalizationTemplates(engine::World& world)
{
    world.Templates().Register("LanguageLocalizationManager",
                               [](engine::SceneObject& root) { root.AddComponent<LanguageLocalizationManager>(); });
}

} // namespace vesk
