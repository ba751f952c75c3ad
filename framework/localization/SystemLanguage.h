#pragma once
// The engine's view of the system language, as the desktop reads it from the device profile's
// language string ("zh_CN", "ja_JP", "pt_BR", ...). Main thread.

#include <string>
#include <string_view>

namespace framework {

enum class SystemLanguage {
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    Japanese,
    Korean,
    Portuguese,
    Spanish,
    Indonesian,
    Thai,
    Vietnamese,
    Malay,
    Unknown,
};

SystemLanguage CurrentSystemLanguage();
std::string ToString(SystemLanguage language);

// Whether a text contains a fragment, compared without regard to ASCII case.
bool ContainsIgnoringCase(std::string_view text, std::string_view fragment);

} // namespace framework
