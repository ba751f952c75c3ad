#pragma once
// The languages of the sheet-based labels and pictures (Localization).

#include <string>

enum class LanguageEnum { ChineseSimplified = 0, ChineseTraditional, English, Portuguese };

// The member name ("English", ...); "English" for a value outside the enumeration.
inline std::string ToString(LanguageEnum language)
{
    switch (language) {
    case LanguageEnum::ChineseSimplified: return "ChineseSimplified";
    case LanguageEnum::ChineseTraditional: return "ChineseTraditional";
    case LanguageEnum::English: return "English";
    case LanguageEnum::Portuguese: return "Portuguese";
    }
    return "English";
}
