#pragma once
// The string table of the reward modules and the keep-alive notification: the CSV resource
// "Localization", one column per vesk::NativeSystemLanguage, read on the first lookup and kept.
// Made from the template "LanguageLocalizationManager" (RegisterLocalizationTemplates). Main thread.

#include "framework/localization/NativeSystemLanguage.h"
#include "framework/singleton/vesk/GlobalObject.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace vesk {

class LanguageLocalizationManager : public GlobalObject<LanguageLocalizationManager> {
public:
    static constexpr std::string_view NotFound = "String not found!";
    static constexpr std::string_view ResourcePath = "Localization.csv";

    // The text with backslash-n turned into line breaks (stored back) and "*" into "email";
    // "String not found!" for a missing key.
    std::string GetString(const std::string& key);
    // GetString, falling back to the column-1 text (same replacements) when that is empty.
    std::string GetSecondString(const std::string& key);
    // The raw text with "XXX" (then "YYY") replaced; no other replacement.
    std::string GetString(const std::string& key, std::string_view xxx);
    std::string GetString(const std::string& key, std::string_view xxx, std::string_view yyy);

    int GetCurrentLanguage() const { return currentLanguage; }
    // The device language's code (a NativeSystemLanguage value); the first call logs it.
    static int GetNativeSystem();

    std::map<std::string, std::string> localization;
    std::map<std::string, std::string> secondLocalization;
    int currentLanguage = 0;
    static inline bool isDebugCurrLanuage = false;

private:
    // Reads the table once; a missing resource or bad rows are logged, never retried.
    void LoadLocalization();
    const std::string* Find(const std::string& key);

    bool isLoaded = false;
};

// Registers the template "LanguageLocalizationManager" that GetInstance() instantiates.
void RegisterLocalizationTemplates(engine::World& world);

} // namespace vesk
