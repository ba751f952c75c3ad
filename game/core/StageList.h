#pragma once
// The stage list: the file numbers that levels beyond the authored ones replay, 540 numbers
// drawn once from 20 to 180. The level map draws and stores it (as text: each number followed
// by ","); the level model maps level numbers through it. A plain value. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class StageList {
public:
    static constexpr int Length = 540;
    static constexpr int FirstFile = 20;   // drawn file numbers, both ends included
    static constexpr int LastFile = 180;
    static constexpr int AuthoredLevels = 210;  // levels 1..210 have files of their own

    StageList() = default;
    explicit StageList(std::vector<int> fileNumbers) : files(std::move(fileNumbers)) {}

    // Length numbers drawn uniformly from FirstFile..LastFile through engine::Random.
    [[nodiscard]] static StageList Draw();
    // The stored text: decimal numbers each followed by ","; nullopt (logged) for any other
    // text, or a number that names no authored level.
    [[nodiscard]] static std::optional<StageList> FromText(std::string_view text);
    [[nodiscard]] std::string ToText() const;

    [[nodiscard]] const std::vector<int>& Files() const { return files; }
    [[nodiscard]] bool Empty() const { return files.empty(); }
    // The file of a level: itself up to AuthoredLevels, else entry level mod Length; nullopt
    // for a level below 1 or an entry the list does not have.
    [[nodiscard]] std::optional<int> FileNumberOf(int level) const;

private:
    std::vector<int> files;
};
