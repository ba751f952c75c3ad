#pragma once
// The language codes of the two CSV string tables: the code k selects CSV column k + 1.
// vesk::NativeSystemLanguage is the reward modules' table, GameLanguage's the game screens'.

#include <string>

namespace vesk {

enum class NativeSystemLanguage { US = 0, CN, JP, BR, KR, ID, TH, PH, VN, MY, MX };

// The member name ("US", "ID", ...); "" for a value outside the enumeration.
std::string ToString(NativeSystemLanguage language);

} // namespace vesk

namespace GameLanguage {

enum class NativeSystemLanguage { CN = 0, EN, PT, ES, ID, TH, MS, VN, PH };

std::string ToString(NativeSystemLanguage language);

} // namespace GameLanguage
