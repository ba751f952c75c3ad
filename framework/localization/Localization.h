#pragma once
// Sheet-based labels: JSON resources "Json/LocalizationData<n>", one map per loaded sheet in the
// stored language ("Localization_Key"). A process-wide plain object; creation picks the language
// from the system's and reloads the loaded sheets. Main thread.

#include "framework/localization/LanguageEnum.h"
#include "framework/singleton/Singleton.h"

#include <functional>
#include <map>
#include <string>

class Localization : public VeskGames::Singleton::Singleton<Localization> {
public:
    Localization() = default;

    LanguageEnum CurrentLanguage() const;   // the preference "Localization_Key", 0 if absent

    // Stores the language and reloads every loaded sheet in it, then raises OnChangeLanguage.
    void ResetLanguage(LanguageEnum language);
    // Sheet n becomes a new map filled from its resource; false (logged) when the resource is
    // missing or not a sheet. A duplicate key is logged and skipped.
    [[nodiscard]] bool SetLanguage(LanguageEnum language, int sheetIndex);
    void ReleaseLanguageSheet(int sheetIndex);
    void CheckLanguageSheet(int sheetIndex);   // loads the sheet in CurrentLanguage if absent

    // The game table's text for the key (the sheet is not used), line breaks applied.
    std::string GetLable(const std::string& key, int sheetIndex);
    // The sheet's text used as a format with obj as {0}; the key itself when absent.
    std::string GetLable(const std::string& key, const std::string& obj, int sheetIndex);

    int AddOnChangeLanguage(std::function<void()> listener);   // returns an id for removal
    void RemoveOnChangeLanguage(int id);

    void Init() override;

    std::map<int, std::map<std::string, std::string>> languageDic;

private:
    std::map<int, std::function<void()>> onChangeLanguage;
    int nextListenerId = 1;
};
