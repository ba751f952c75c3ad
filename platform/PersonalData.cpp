#include "platform/PersonalData.h"

#include <cstddef>

namespace platform {

namespace {

constexpr std::size_t ShownCharacters = 4;
constexpr std::size_t ShortestShown = 8;

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

} // namespace

std::string MaskPersonal(std::string_view value)
{
    if (value.empty()) return {};
    std::size_t characters = 0;
    std::size_t shownBytes = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (IsContinuationByte(value[i])) continue;
        if (characters == ShownCharacters) shownBytes = i;
        ++characters;
    }
    if (characters <= ShownCharacters) shownBytes = value.size();
    const std::string shown = characters < ShortestShown ? std::string() : std::string(value.substr(0, shownBytes));
    return shown + "***(" + std::to_string(characters) + ")";
}

} // namespace platform
