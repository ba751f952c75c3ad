#pragma once
// The string table of the game's screens: the CSV resource "LocalizationData1", whose header
// row names the languages it carries; read on the first lookup and kept. A process-wide
// component (found in the scenes or created). Main thread.

#include "framework/localization/NativeSystemLanguage.h"
#include "framework/singleton/SingletonComponent.h"

#include <map>
#include <string>
#include <string_view>

namespace GameLanguage {

class GameLanguageLocalizationManager
    : public VeskGames::Singleton::SingletonComponent<GameLanguageLocalizationManager> {
public:
    static constexpr std::string_view NotFound = "String not found!";
    static constexpr std::string_view ResourcePath = "LocalizationData1.csv";

    // The text with backslash-n turned into line breaks (stored back) and "*" into "email";
    // the key itself for a missing key.
    std::string GetString(const std::string& key);
    // The raw text with "XXX" (then "YYY") replaced; "String not found!" for a missing key.
    std::string GetString(const std::string& key, std::string_view xxx);
    std::string GetString(const std::string& key, std::string_view xxx, std::string_view yyy);

    int GetCurrentLanguage() const { return currentLanguage; }
    // The device language's code (a NativeSystemLanguage value), turned to EN when the table's
    // header row does not name it; the first call logs it.
    static int GetNativeSystem();

    // The font resource path of the language ("Fonts/EN"), checked when created (a missing one
    // is logged); the renderer picks its faces by script, so it is recorded, not switched to.
    std::string Font;
    std::map<std::string, std::string> localization;
    int currentLanguage = 0;
    static inline std::string langs;   // the table's header line
    static inline bool isDebugCurrLanuage = false;

protected:
    void AwakeValidly() override;

private:
    void LoadLocalization();
    const std::string* Find(const std::string& key);

    bool isLoaded = false;
};

} // namespace GameLanguage
