/*
 * Draws, stores and reads back the list of replayed level files, and maps a level number to its
 * file. Text from ToText can be read by FromText, which rejects the whole list at the first bad
 * entry.
 */
#include "game/core/StageList.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <charconv>

StageList StageList::Draw()
{
    std::vector<int> drawn;
    drawn.reserve(Length);
    // The upper bound of Range is exclusive, hence the + 1.
    for (int i = 0; i < Length; ++i) drawn.push_back(engine::Random::Range(FirstFile, LastFile + 1));
    return StageList(std::move(drawn));
}

std::optional<StageList> StageList::FromText(std::string_view text)
{
    std::vector<int> read;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        // Each number needs its comma: "20,35" fails after entry 1. Empty text gives an empty
        // list.
        if (comma == std::string_view::npos) {
            engine::LogError("the stored stage list does not end with \",\" after entry ", read.size());
            return std::nullopt;
        }
        const std::string_view piece = rest.substr(0, comma);
        int value = 0;
        const auto [stop, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Comparing stop with the end rejects trailing characters, as in "12x".
        if (piece.empty() || error != std::errc() || stop != piece.data() + piece.size() || value < 1 || value > AuthoredLevels) {
            engine::LogError("the stored stage list has a bad entry ", read.size(), ": not a level file number from 1 to ", AuthoredLevels);
            return std::nullopt;
        }
        read.push_back(value);
        rest.remove_prefix(comma + 1);
    }
    return StageList(std::move(read));
}

std::string StageList::ToText() const
{
    std::string text;
    text.reserve(files.size() * 4);
    for (const int file : files) {
        text += std::to_string(file);
        text += ',';
    }
    return text;
}

std::optional<int> StageList::FileNumberOf(int level) const
{
    if (level < 1) return std::nullopt;
    if (level <= AuthoredLevels) return level;
    // Level 211 takes entry 211, level 540 entry 0 and level 751 entry 211 again.
    const auto entry = static_cast<std::size_t>(level % Length);
    if (entry >= files.size()) return std::nullopt;
    return files[entry];
}
