#pragma once
// The seeded generator that wrote the built-in levels after the hand-made ones. A level's text
// depends only on the seed, the level number and the item table, so any level can be remade
// alone. Difficulty rises with the level number: more colours, deeper pets, more rows, fewer
// moves, and blockers and power-up balls brought in one after another. Uses engine::Random
// (it reseeds it), so main thread only.

#include "game/core/ItemTable.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What one generated level is made of, before the grid is drawn.
struct LevelRecipe {
    int level = 0;
    int colours = 3;         // plain colours in the grid
    int rows = 8;            // rows with balls (the file always gives all 70)
    int pets = 3;
    int moves = 30;
    int shape = 0;           // one of LevelGenerator::ShapeCount outlines
    int ice = 0;             // breakable balls that open once
    int thickIce = 0;        // breakable balls that open twice
    int stones = 0;          // unbreakable balls
    int powerBalls = 0;      // power-up balls in the grid
    int randomBalls = 0;     // balls whose colour is drawn when the level starts
    std::array<int, 4> lamps{1, 1, 1, 1};
};

class LevelGenerator {
public:
    static constexpr std::uint64_t DefaultSeed = 20240611;  // the seed the built-in levels were made with
    static constexpr int FirstLevel = 21;                   // levels 1..20 are made by hand
    static constexpr int ShapeCount = 8;

    // The kinds it places are looked up in the table; Valid() is false when one is missing.
    explicit LevelGenerator(const ItemTable& table);

    [[nodiscard]] bool Valid() const { return valid; }
    // The recipe of a level (draws from engine::Random as seeded by Generate).
    [[nodiscard]] static LevelRecipe RecipeFor(int level);
    // The file text of a level; nullopt when the generator is not Valid().
    [[nodiscard]] std::optional<std::string> Generate(int level, std::uint64_t seed) const;
    // Writes folder/N.txt for N = from..to; false (logged) on the first failure.
    [[nodiscard]] bool WriteLevels(int from, int to, std::uint64_t seed, const std::filesystem::path& folder) const;

private:
    static constexpr int Plain = 6;

    const ItemTable& items;
    bool valid = true;
    std::array<int, Plain> simple{};  // by colour number - 1
    std::array<int, Plain> pet{};
    std::array<int, 4> power{};       // FIRE, GROW, WATER, TRIPLE
    int ice = 0;
    int thickIce = 0;
    int stone = 0;
    int randomBall = 0;
};
