/*
 * Builds the text of a level file out of seeded random draws. Generate seeds engine::Random from
 * the seed and level, takes a LevelRecipe from RecipeFor, lets DrawShape and DrawColours fill a
 * Sketch, then turns its colours into item indices and swaps some cells for pets, blockers and
 * power-ups. Scores and colours are counted on the finished grid, so the header lines are written
 * last. The random stream is shared by these steps: adding, dropping or reordering one draw
 * changes what follows it for the same seed. WriteLevels repeats this for a range of levels and
 * stops at the first failure.
 */
#include "tools/levelcheck/LevelGenerator.h"

#include "game/core/LevelModel.h"
#include "game/core/StageList.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/files/FileUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr int Width = LevelModel::Columns;

struct Cell {
    int row = 0;
    int col = 0;
};

// The grid being drawn: item index per cell of the rows that hold balls, -1 outside the outline.
class Sketch {
public:
    // Every cell starts at -1. DrawShape then sets the cells of the outline to 0, and DrawColours
    // replaces each 0 with a colour from 1 to 6.
    explicit Sketch(int height) : rows(height), cells(static_cast<std::size_t>(height * Width), -1) {}

    [[nodiscard]] int Rows() const { return rows; }
    [[nodiscard]] bool Inside(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < Width; }
    // There is no bounds check here, so the row and column must already be known to lie inside the
    // grid.
    [[nodiscard]] int& At(int r, int c) { return cells[static_cast<std::size_t>(r * Width + c)]; }
    [[nodiscard]] int At(int r, int c) const { return cells[static_cast<std::size_t>(r * Width + c)]; }
    // Tests the bounds before reading, so neighbours beyond the edge can be passed as they are. A
    // cell still waiting for its colour (0) counts as filled.
    [[nodiscard]] bool Filled(int r, int c) const { return Inside(r, c) && At(r, c) >= 0; }

    // Odd rows sit half a cell to the right: the six cells that touch (r, c).
    [[nodiscard]] static std::array<Cell, 6> Around(int r, int c)
    {
        // For the even cell (2, 5) the neighbours above and below are in columns 4 and 5; for the
        // odd cell (1, 5) they are in columns 5 and 6.
        const int shift = r % 2 == 0 ? -1 : 0;
        return {{{r, c - 1}, {r, c + 1}, {r - 1, c + shift}, {r - 1, c + shift + 1}, {r + 1, c + shift}, {r + 1, c + shift + 1}}};
    }

    // Drops every cell that does not hang from the top row.
    void KeepHanging()
    {
        // A flood fill from the filled cells of the top row. A cell is marked when it is pushed,
        // so it enters the stack only once.
        std::vector<char> reached(cells.size(), 0);
        std::vector<Cell> open;
        for (int c = 0; c < Width; ++c) {
            if (Filled(0, c)) {
                reached[static_cast<std::size_t>(c)] = 1;
                open.push_back({0, c});
            }
        }
        while (!open.empty()) {
            const Cell cell = open.back();
            open.pop_back();
            for (const Cell& next : Around(cell.row, cell.col)) {
                // For a neighbour off the grid this slot is meaningless: row -1 wraps to a huge
                // number, and column -1 names the end of the row above. Filled must therefore stay
                // first in the test below, before reached is read.
                const auto slot = static_cast<std::size_t>(next.row * Width + next.col);
                if (Filled(next.row, next.col) && !reached[slot]) {
                    reached[slot] = 1;
                    open.push_back(next);
                }
            }
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!reached[i]) cells[i] = -1;
        }
    }

    // Lists the cells row by row and left to right, an order DrawColours depends on. The list is a
    // copy, so the sketch can be changed while walking it.
    [[nodiscard]] std::vector<Cell> FilledCells(int fromRow = 0) const
    {
        std::vector<Cell> found;
        for (int r = fromRow; r < rows; ++r) {
            for (int c = 0; c < Width; ++c) {
                if (Filled(r, c)) found.push_back({r, c});
            }
        }
        return found;
    }

private:
    int rows;
    std::vector<int> cells;
};

// Walks from the back and swaps each element with one at or before it. The upper bound of Range
// must be exclusive for i + 1 to stay in range. Empty and one-element vectors use no draw.
template <class T>
void Shuffle(std::vector<T>& values)
{
    for (int i = static_cast<int>(values.size()) - 1; i > 0; --i) {
        std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(engine::Random::Range(0, i + 1))]);
    }
}

// Uses one draw per call, so a short-circuited condition that skips it also shifts the draws that
// come after.
bool Chance(float probability) { return engine::Random::Value() < probability; }

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double value) { return static_cast<int>(std::lround(value)); }

// The outline of the balls; 0 marks a cell that holds one.
void DrawShape(Sketch& sketch, int shape)
{
    const int rows = sketch.Rows();
    // Only the swaying band reads the phase, but it is drawn for every shape, so each outline
    // starts from the same point in the random stream.
    const double phase = engine::Random::Range(0.0f, 6.28f);
    for (int r = 0; r < rows; ++r) {
        const double along = rows > 1 ? static_cast<double>(r) / (rows - 1) : 0.0;
        for (int c = 0; c < Width; ++c) {
            bool keep = true;
            switch (shape) {
            case 1: {  // funnel: wide at the top, narrowing downwards
                // With 11 columns the width goes from 11 in the top row to 5 in the last, which
                // then fills columns 3 to 7.
                const int width = Width - Round(along * 6);
                const int start = (Width - width) / 2;
                keep = c >= start && c < start + width;
                break;
            }
            case 2:  // pillars hanging from two full rows
                // Columns 2, 5 and 8 are left empty below the two full rows, which gives four
                // pillars two cells wide.
                keep = r < 2 || c % 3 != 2;
                break;
            case 3: {  // diamond
                // The added 0.5 samples the middle of each row, so top and bottom match. With 9
                // rows the first and last are 6 wide and the middle one is 11.
                const int width = std::min(Width, 5 + Round(6 * std::sin(std::numbers::pi * (r + 0.5) / rows)));
                const int start = (Width - width) / 2;
                keep = c >= start && c < start + width;
                break;
            }
            case 4: {  // a band that sways left and right
                const int centre = 5 + Round(2.5 * std::sin(r * 0.8 + phase));
                // The band is 7 cells wide: a centre of 5 keeps columns 2 to 8.
                keep = r < 2 || std::abs(c - centre) <= 3;
                break;
            }
            case 5:  // a block with holes
                // The top row stays whole because the rest has to hang from it.
                keep = r == 0 || !Chance(0.15f);
                break;
            case 6:  // every third row thinned to alternate cells
                keep = r % 3 != 2 || c % 2 == 0;
                break;
            case 7:  // a mirrored, ragged outline
                // The right half copies the left half of the same row, so columns must be drawn
                // left to right: column 6 reads column 4. The middle column 5 makes its own draw.
                keep = c > Width / 2 ? sketch.At(r, Width - 1 - c) == 0 : (r == 0 || !Chance(0.2f));
                break;
            default: break;  // block
            }
            sketch.At(r, c) = keep ? 0 : -1;
        }
    }
    // Pillar bottoms are ragged.
    if (shape == 2) {
        for (int c = 0; c < Width; ++c) {
            // With 12 rows a column loses 0 to 3 cells at the bottom. The inner max keeps the
            // range from being empty when there are fewer than 3 rows, and the max below leaves
            // the first two rows uncut.
            const int cut = rows - engine::Random::Range(0, std::max(1, rows / 3));
            for (int r = std::max(cut, 2); r < rows; ++r) sketch.At(r, c) = -1;
        }
    }
    // Holes and ragged edges can cut cells loose, and a level may not contain a ball that doesn't
    // hang from the top, so this has to follow the last change to the outline.
    sketch.KeepHanging();
}

// Colours (1..6) in clusters: a cell often repeats a colour it touches, less so as levels get harder.
void DrawColours(Sketch& sketch, const std::vector<int>& palette, float repeat)
{
    for (const Cell& cell : sketch.FilledCells()) {
        std::vector<int> touching;
        for (const Cell& next : Sketch::Around(cell.row, cell.col)) {
            // An undrawn neighbour still holds 0, which would be copied as a colour and later give
            // index -1 into simple. That leaves the left neighbour and the two above. A colour
            // found twice among them is twice as likely to be picked.
            if (next.row > cell.row || (next.row == cell.row && next.col > cell.col)) continue;  // not drawn yet
            if (sketch.Filled(next.row, next.col)) touching.push_back(sketch.At(next.row, next.col));
        }
        if (!touching.empty() && Chance(repeat)) {
            sketch.At(cell.row, cell.col) = touching[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(touching.size())))];
        } else {
            sketch.At(cell.row, cell.col) = palette[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(palette.size())))];
        }
    }
    // Every colour of the palette shows up at least twice.
    std::vector<Cell> all = sketch.FilledCells();
    Shuffle(all);
    std::size_t next = 0;
    for (const int colour : palette) {
        int count = 0;
        for (const Cell& cell : all) count += sketch.At(cell.row, cell.col) == colour ? 1 : 0;
        for (; count < 2 && next < all.size(); ++next, ++count) sketch.At(all[next].row, all[next].col) = colour;
    }
}

// Rounds to the nearest ten but never below 10: 124 gives 120, 125 gives 130 and 3 gives 10.
int RoundToTen(double value) { return std::max(10, Round(value / 10.0) * 10); }

} // namespace

LevelGenerator::LevelGenerator(const ItemTable& table) : items(table)
{
    // Returns the index of the first matching kind. Index 0 is refused like a missing kind,
    // because 0 means an empty cell in the grid. One failed search makes the generator invalid for
    // good.
    auto find = [&](auto accept) {
        const std::optional<int> index = items.FirstIndexWhere([&](const ItemKind& kind) { return accept(kind); });
        if (!index || *index == 0) valid = false;
        return index.value_or(0);
    };
    for (int colour = 1; colour <= Plain; ++colour) {
        const auto color = static_cast<ItemColor>(colour);
        simple[static_cast<std::size_t>(colour - 1)] = find([color](const ItemKind& k) { return k.itemType == ItemTypes::Simple && k.color == color; });
        pet[static_cast<std::size_t>(colour - 1)] = find([color](const ItemKind& k) { return k.itemType == ItemTypes::Cub && k.color == color; });
    }
    for (int p = 1; p <= 4; ++p) {
        const auto powerUp = static_cast<Powerups>(p);
        power[static_cast<std::size_t>(p - 1)] = find([powerUp](const ItemKind& k) { return k.itemType == ItemTypes::Extra && k.powerUp == powerUp; });
    }
    randomBall = find([](const ItemKind& k) { return k.itemType == ItemTypes::Simple && k.color == ItemColor::random; });
    stone = find([](const ItemKind& k) { return k.itemType == ItemTypes::Simple && k.color == ItemColor::Unbreakable; });
    // Ice opens into an ordinary ball; thick ice opens into ice.
    ice = find([this](const ItemKind& k) {
        const ItemKind* next = k.GetNextBallAfterDestroy(items);
        return k.itemType == ItemTypes::Breakable && k.appearBallAfterDestroyNum > 0 && next && next->itemType != ItemTypes::Breakable;
    });
    // Needs ice to be set already, since thick ice is recognised by opening into exactly that
    // index.
    thickIce = find([this](const ItemKind& k) {
        return k.itemType == ItemTypes::Breakable && k.appearBallAfterDestroyNum == ice;
    });
    if (!valid) engine::LogError("the item table lacks a kind the level generator places");
}

LevelRecipe LevelGenerator::RecipeFor(int level)
{
    // Difficulty runs from 0 at FirstLevel to 1 at AuthoredLevels and is clamped beyond both ends.
    // Level 21 has difficulty 0 and is a breather, so it gets 3 colours, 7 or 8 rows, 3 or 4 pets
    // and 37 to 39 moves.
    const double d = std::clamp(static_cast<double>(level - FirstLevel) / (StageList::AuthoredLevels - FirstLevel), 0.0, 1.0);
    const bool breather = level % 10 == 1;  // every tenth level gives the player a rest
    LevelRecipe recipe{.level = level};
    recipe.colours = 4 + (d >= 0.3 ? 1 : 0) + (d >= 0.75 ? 1 : 0) - (breather ? 1 : 0);
    recipe.rows = 9 + Round(d * 7) + engine::Random::Range(0, 2) - (breather ? 2 : 0);
    recipe.pets = 3 + Round(d * 4) + engine::Random::Range(0, 2);
    recipe.moves = std::max(20, 34 - Round(d * 10) + engine::Random::Range(-1, 2) + (breather ? 4 : 0));
    recipe.shape = engine::Random::Range(0, ShapeCount);
    // Below its starting level a kind keeps the recipe's default of 0 and uses no draw.
    if (level >= 24) recipe.ice = 1 + Round(d * 5) + engine::Random::Range(0, 2);
    if (level >= 60) recipe.thickIce = Round(d * 4) + engine::Random::Range(0, 2);
    if (level >= 30) recipe.stones = Round(d * 6) + engine::Random::Range(0, 2);
    if (level >= 22) recipe.powerBalls = 1 + engine::Random::Range(0, 2);
    if (level >= 35) recipe.randomBalls = engine::Random::Range(0, 3 + Round(d * 3));
    return recipe;
}

std::optional<std::string> LevelGenerator::Generate(int level, std::uint64_t seed) const
{
    if (!valid) return std::nullopt;
    // Reseeding for each level makes its text independent of the levels generated before it. A
    // plain sum of seed and level would give seed 5, level 22 the same stream as seed 6, level 21;
    // the multiplication keeps such pairs apart.
    engine::Random::Seed(seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(level));
    const LevelRecipe recipe = RecipeFor(level);
    // The same formula as in RecipeFor; change both together, or colour clusters and pet depth
    // will no longer follow the recipe's difficulty.
    const double d = std::clamp(static_cast<double>(level - FirstLevel) / (StageList::AuthoredLevels - FirstLevel), 0.0, 1.0);

    Sketch sketch(recipe.rows);
    DrawShape(sketch, recipe.shape);
    std::vector<int> colours{1, 2, 3, 4, 5, 6};
    Shuffle(colours);
    // Cutting the shuffled list short leaves distinct colours. RecipeFor asks for 3 to 6, so this
    // never lengthens the list with zeros.
    colours.resize(static_cast<std::size_t>(recipe.colours));
    DrawColours(sketch, colours, static_cast<float>(0.6 - 0.25 * d));

    // Item indices: plain balls first, then pets deeper as levels get harder, then the rest.
    std::vector<int> grid(static_cast<std::size_t>(recipe.rows * Width), 0);
    for (const Cell& cell : sketch.FilledCells()) {
        grid[static_cast<std::size_t>(cell.row * Width + cell.col)] = simple[static_cast<std::size_t>(sketch.At(cell.row, cell.col) - 1)];
    }
    // Marks cells already given a special ball, so later calls of place can't overwrite them. The
    // order of the calls is thus a priority: when free cells run out, the later kinds get fewer
    // balls than the recipe asks for.
    std::vector<char> used(grid.size(), 0);
    auto place = [&](int count, int fromRow, auto kindOf) {
        std::vector<Cell> free;
        for (const Cell& cell : sketch.FilledCells(std::min(fromRow, recipe.rows - 1))) {
            if (!used[static_cast<std::size_t>(cell.row * Width + cell.col)]) free.push_back(cell);
        }
        Shuffle(free);
        for (int i = 0; i < count && i < static_cast<int>(free.size()); ++i) {
            const auto slot = static_cast<std::size_t>(free[static_cast<std::size_t>(i)].row * Width + free[static_cast<std::size_t>(i)].col);
            used[slot] = 1;
            grid[slot] = kindOf(free[static_cast<std::size_t>(i)]);
        }
    };
    // The first row pets may take: row 2 of 9 at difficulty 0, row 12 of 17 at difficulty 1. The
    // other kinds start at row 1, so the top row keeps its plain balls.
    const int petRow = Round((recipe.rows - 1) * (0.25 + 0.5 * d));
    place(recipe.pets, petRow, [&](const Cell& cell) { return pet[static_cast<std::size_t>(sketch.At(cell.row, cell.col) - 1)]; });
    place(recipe.stones, 1, [&](const Cell&) { return stone; });
    place(recipe.ice, 1, [&](const Cell&) { return ice; });
    place(recipe.thickIce, 1, [&](const Cell&) { return thickIce; });
    const int unlockedPowers = level >= 46 ? 4 : level >= 38 ? 3 : level >= 30 ? 2 : 1;  // FIRE, GROW, WATER, TRIPLE in turn
    place(recipe.powerBalls, 1, [&](const Cell&) { return power[static_cast<std::size_t>(engine::Random::Range(0, unlockedPowers))]; });
    place(recipe.randomBalls, 1, [&](const Cell&) { return randomBall; });

    // Colours are counted from the grid and not taken from the recipe, because special balls may
    // have replaced the last plain ball of a colour.
    std::vector<ItemColor> named;
    int total = 0;
    for (const int index : grid) {
        const ItemKind* kind = items.At(index);
        if (index == 0 || !kind) continue;
        total += kind->score;
        if ((kind->itemType == ItemTypes::Simple || kind->itemType == ItemTypes::Cub) && IsPlainColor(kind->color) &&
            std::find(named.begin(), named.end(), kind->color) == named.end()) {
            named.push_back(kind->color);
        }
    }
    const int star1 = RoundToTen(total * 0.30);
    // The goals must ascend even when rounding makes them equal. A total of 1000 gives
    // 300/550/800, while a total of 20 would round to 10/10/20 and is spread to 10/20/30.
    const int star2 = std::max(star1 + 10, RoundToTen(total * 0.55));
    const int star3 = std::max(star2 + 10, RoundToTen(total * 0.80));

    std::string text = engine::Concat("MODE 2\nSIZE ", Width, "/", LevelModel::Rows, "\nLIMIT 0/", recipe.moves, "\nCOLOR LIMIT ", named.size(),
                                      "\nSTARS ", star1, "/", star2, "/", star3, "\nPOWERUPS ", recipe.lamps[0], "/", recipe.lamps[1], "/",
                                      recipe.lamps[2], "/", recipe.lamps[3], "\n");
    for (int r = 0; r < LevelModel::Rows; ++r) {
        for (int c = 0; c < Width; ++c) {
            if (c > 0) text += ' ';
            // The grid holds only the recipe's rows, so the rows below are written as zeros
            // without reading it.
            text += std::to_string(r < recipe.rows ? grid[static_cast<std::size_t>(r * Width + c)] : 0);
        }
        text += '\n';
    }
    return text;
}

// Files written before a failure stay in the folder. An empty range, with from above to, writes
// nothing and returns true.
bool LevelGenerator::WriteLevels(int from, int to, std::uint64_t seed, const std::filesystem::path& folder) const
{
    for (int level = from; level <= to; ++level) {
        const std::optional<std::string> text = Generate(level, seed);
        const std::filesystem::path file = folder / engine::Concat(level, ".txt");
        if (!text || !engine::FileUtil::WriteFileAtomic(file, *text)) {
            engine::LogError("could not write the generated level ", file.string());
            return false;
        }
    }
    return true;
}
