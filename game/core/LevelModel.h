#pragma once
// The static level model that a level file fills in: the grid of item indices, moves, colours,
// star thresholds, size and power-up switches. A plain value, so a load can be parsed into a
// copy and committed whole. The goal holder lives beside it in LevelData. Main thread only.

#include "game/core/ItemColor.h"

#include <array>
#include <map>

struct LevelModel {
    static constexpr int Columns = 11;        // lattice width
    static constexpr int Rows = 70;           // rows that level maps address
    static constexpr int Cells = Columns * Rows;

    bool operator==(const LevelModel&) const = default;

    // Item index per cell, row-major: cell (r, c) is element c + maxCols * r. 0 is empty. A load
    // writes only the cells its grid rows cover.
    std::array<int, Cells> map{};
    float limitAmount = 40.0f;             // moves left; never negative
    std::map<int, ItemColor> colorsDict;   // keys 0, 1, 2 ... in order of entry, distinct colours
    int colors = 0;                        // COLOR LIMIT: colours to draw when the grid names none
    int star1 = 0;                         // score for one, two and three stars
    int star2 = 0;
    int star3 = 0;
    int maxCols = 0;                       // SIZE: columns and rows of the level
    int maxRows = 0;
    std::array<int, 4> powerups{};         // FIRE, GROW, WATER, TRIPLE lamps; non-zero: available
};
