/*
 * Turns the language codes of the two tables into names by using the enumeration value as an array
 * index, so each array has to keep the order of its enumeration.
 */
#include "framework/localization/NativeSystemLanguage.h"

#include <array>
#include <cstddef>

namespace {

template <std::size_t N>
std::string NameAt(const std::array<const char*, N>& names, int index)
{
    // The sign is tested before the cast, since a negative index would become a huge unsigned
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= N) return "";
    return names[static_cast<std::size_t>(index)];
}

} // namespace

namespace vesk {

std::string ToString(NativeSystemLanguage language)
{
    static constexpr std::array<const char*, 11> names{"US", "CN", "JP", "BR", "KR", "ID", "TH", "PH", "VN", "MY", "MX"};
    return NameAt(names, static_cast<int>(language));
}

} // namespace vesk

namespace GameLanguage {

std::string ToString(NativeSystemLanguage language)
{
    static constexpr std::array<const char*, 9> names{"CN", "EN", "PT", "ES", "ID", "TH", "MS", "VN", "PH"};
    return NameAt(names, static_cast<int>(language));
}

} // namespace GameLanguage
