#pragma once
// The authoring rules every built-in level file must keep, beyond what the parser accepts:
// each keyword line once, before the grid, with exactly its numbers; a playable goal; 11
// columns in every row and as many rows as SIZE gives; ascending stars; colours within the
// colour limit; at least one pet; every ball hanging from the top row. Used by the levelcheck
// tool (CI runs it over resources/Levels) and by the level generator's tests.

#include "game/core/ItemTable.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct LevelProblem {
    int line = 0;  // 1-based; a problem of the whole file (a missing keyword line) is given line 1
    std::string message;
    bool operator==(const LevelProblem&) const = default;
};

class LevelChecker {
public:
    explicit LevelChecker(const ItemTable& table) : items(table) {}

    // The problems of one level text, in line order; empty when it keeps every rule.
    [[nodiscard]] std::vector<LevelProblem> Check(std::string_view text) const;
    // "file:line: problem" for each problem of a file (a file that cannot be read is one).
    [[nodiscard]] std::vector<std::string> CheckFile(const std::filesystem::path& file) const;
    // Every file of a level folder, which must hold exactly 1.txt .. 210.txt.
    [[nodiscard]] std::vector<std::string> CheckFolder(const std::filesystem::path& folder) const;

private:
    const ItemTable& items;
};
