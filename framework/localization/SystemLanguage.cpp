/*
 * Reduces the device profile's language string to one SystemLanguage value. The string is
 * lower-cased once, then Chinese is split by region or script and the other languages are matched
 * by their first two letters. The profile is read again on each call, with nothing kept here.
 */
#include "framework/localization/SystemLanguage.h"

#include "platform/DeviceProfile.h"

#include <algorithm>
#include <cctype>

namespace framework {
namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower has undefined behaviour for most negative
    // values, which bytes above 127 can be as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool StartsWith(const std::string& text, std::string_view prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

} // namespace

bool ContainsIgnoringCase(std::string_view text, std::string_view fragment)
{
    // An empty fragment counts as contained in any text.
    return Lower(text).find(Lower(fragment)) != std::string::npos;
}

SystemLanguage CurrentSystemLanguage()
{
    const std::string language = Lower(platform::DeviceProfile::Current().language);
    if (StartsWith(language, "zh")) {
        // Traditional is tested first, so "zh_Hant_CN" is ChineseTraditional although it also
        // contains "cn"; a bare "zh" matches neither test and stays Chinese.
        if (language.find("tw") != std::string::npos || language.find("hk") != std::string::npos ||
            language.find("hant") != std::string::npos) {
            return SystemLanguage::ChineseTraditional;
        }
        if (language.find("cn") != std::string::npos || language.find("hans") != std::string::npos) {
            return SystemLanguage::ChineseSimplified;
        }
        return SystemLanguage::Chinese;
    }
    struct Prefix { std::string_view text; SystemLanguage language; };
    // "in" is the older code for Indonesian, which Java long returned in place of "id".
    static constexpr Prefix prefixes[] = {
        {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese},  {"ko", SystemLanguage::Korean},
        {"pt", SystemLanguage::Portuguese}, {"es", SystemLanguage::Spanish},   {"in", SystemLanguage::Indonesian},
        {"id", SystemLanguage::Indonesian}, {"th", SystemLanguage::Thai},      {"vi", SystemLanguage::Vietnamese},
        {"ms", SystemLanguage::Malay},
    };
    for (const Prefix& prefix : prefixes) {
        if (StartsWith(language, prefix.text)) return prefix.language;
    }
    return SystemLanguage::Unknown;
}

std::string ToString(SystemLanguage language)
{
    switch (language) {
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Indonesian: return "Indonesian";
    case SystemLanguage::Thai: return "Thai";
    case SystemLanguage::Vietnamese: return "Vietnamese";
    case SystemLanguage::Malay: return "Malay";
    case SystemLanguage::Unknown: break;
    }
    return "Unknown";
}

} // namespace framework
