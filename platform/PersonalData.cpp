/*
 * Masks a value for the log and, separately, judges from a key's name whether its value is
 * personal. The two public functions share no state and do not call each other, so pairing them is
 * up to the caller.
 */
#include "platform/PersonalData.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace platform {

namespace {

constexpr std::size_t ShownCharacters = 4;
constexpr std::size_t ShortestShown = 8;

// In UTF-8 each byte after a character's first has the bits 10xxxxxx, so skipping those counts
// characters.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Fragments of folded key names (lower case, without "_" and "-") that mark personal data.
constexpr std::array<std::string_view, 17> PersonalKeyFragments = {
    "playerid", "userid", "account", "token", "androidid", "deviceid", "udid", "idfa",
    "idfv", "imei", "oaid", "gaid", "geo", "location", "latitude", "longitude", "withdraw",
};
// Names that are personal only as a whole word, since they are too short to search for.
constexpr std::array<std::string_view, 3> PersonalKeyNames = {"uid", "lat", "lng"};

// "Android_ID" and "android-id" both fold to "androidid", the form the lists are written in.
std::string FoldKey(std::string_view key)
{
    std::string folded;
    folded.reserve(key.size());
    for (const char c : key) {
        if (c == '_' || c == '-') continue;
        folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return folded;
}

} // namespace

std::string MaskPersonal(std::string_view value)
{
    if (value.empty()) return {};
    std::size_t characters = 0;
    std::size_t shownBytes = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (IsContinuationByte(value[i])) continue;
        // The cut goes at the first byte of the fifth character: in "éééé12345" that is byte 8,
        // which gives "éééé***(9)".
        if (characters == ShownCharacters) shownBytes = i;
        ++characters;
    }
    if (characters <= ShownCharacters) shownBytes = value.size();
    const std::string shown = characters < ShortestShown ? std::string() : std::string(value.substr(0, shownBytes));
    return shown + "***(" + std::to_string(characters) + ")";
}

bool IsPersonalKey(std::string_view key)
{
    const std::string folded = FoldKey(key);
    // Compared whole: as a fragment, "lat" would also match "platform".
    for (const std::string_view name : PersonalKeyNames) {
        if (folded == name) return true;
    }
    for (const std::string_view fragment : PersonalKeyFragments) {
        if (folded.find(fragment) != std::string::npos) return true;
    }
    return false;
}

} // namespace platform
