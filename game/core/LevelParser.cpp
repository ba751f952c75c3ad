/*
 * Reads level text line by line and fills a LevelModel from it. LevelLineReader cuts the text into
 * numbered lines, Classify sorts each into a keyword line, a grid row or a blank, and Parse stores
 * keyword values and grid cells, stopping at the first broken line with its number. Parse writes
 * into the caller's model as it goes, so after a failure that model is half filled and should be a
 * copy that can be thrown away. ParseModes is the light variant that looks only at MODE lines, and
 * DrawColours supplies colours for a grid that names none.
 */
#include "game/core/LevelParser.h"

#include "game/core/ItemTable.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The classic locale's white space; a plain test, since trimming runs once per grid cell.
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a view into the same characters, so the result lives only as long as the text behind it.
// Text made up of white space alone gives an empty view.
std::string_view Trim(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsSpace(text[first])) ++first;
    while (last > first && IsSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

struct Keyword {
    LevelParser::LineKind kind;
    std::string_view prefix;  // the keyword and one blank
    int values;
};

// The order of the tests matters only in that each looks at the beginning of the line, so a
// "COLOR LIMIT" line is never taken for a LIMIT line.
constexpr std::array<Keyword, 6> Keywords{{
    {LevelParser::LineKind::Mode, "MODE ", 1},
    {LevelParser::LineKind::Size, "SIZE ", 2},
    {LevelParser::LineKind::Limit, "LIMIT ", 2},
    {LevelParser::LineKind::ColorLimit, "COLOR LIMIT ", 1},
    {LevelParser::LineKind::Stars, "STARS ", 3},
    {LevelParser::LineKind::Powerups, "POWERUPS ", 4},
}};

// Blank and GridRow have no entry in the table and give nullptr, which KeywordOf and ValueCount
// turn into an empty text and 0.
const Keyword* FindKeyword(LevelParser::LineKind kind)
{
    for (const Keyword& keyword : Keywords) {
        if (keyword.kind == kind) return &keyword;
    }
    return nullptr;
}

std::string Quoted(std::string_view text)
{
    constexpr std::size_t shown = 40;  // a long broken line is cut in the message
    std::string quoted = "\"";
    quoted += text.substr(0, shown);
    if (text.size() > shown) quoted += "...";
    quoted += '"';
    return quoted;
}

// The first `count` "/"-separated numbers of a keyword's value; further values are ignored.
template <std::size_t N>
std::optional<LevelParseResult> ReadValues(int lineNumber, const LevelParser::Line& line, std::array<int, N>& out)
{
    std::string_view rest = line.value;
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t slash = rest.find('/');
        const std::string_view piece = rest.substr(0, slash);
        const std::optional<int> number = LevelParser::ParseInteger(piece);
        // Every value but the last must be followed by a slash. For two values "5" fails here for
        // want of a slash, and "5/" fails on the next pass because the second piece is empty.
        if (!number || (slash == std::string_view::npos && i + 1 < N)) {
            std::string shape;
            for (std::size_t k = 0; k < N; ++k) shape += k == 0 ? "n" : "/n";
            return LevelParseResult::Failure(
                lineNumber, engine::Concat(Trim(LevelParser::KeywordOf(line.kind)), " needs ", shape, ", got ", Quoted(line.value)));
        }
        // Values are stored as they are read, so a failure at a later one leaves the earlier ones
        // in out. For "0/45" the passes store 0 and then 45.
        out[i] = *number;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return std::nullopt;
}

bool HasColour(const std::map<int, ItemColor>& table, ItemColor color)
{
    for (const auto& [key, value] : table) {
        if (value == color) return true;
    }
    return false;
}

} // namespace

LevelParseResult LevelParseResult::Failure(int line, std::string problem)
{
    LevelParseResult result;
    result.ok = false;
    result.line = line;
    result.problem = std::move(problem);
    return result;
}

std::string LevelParseResult::Describe(std::string_view context) const
{
    if (line > 0) return engine::Concat(context, ":", line, ": ", problem);
    return engine::Concat(context, ": ", problem);
}

// The views handed out point into the text given to the reader, which must stay alive. On false,
// number and line are left untouched.
bool LevelLineReader::Next(int& number, std::string_view& line)
{
    while (!done) {
        // Counted before the test for an empty piece, so skipped empty lines still count and the
        // reported number matches the line in the file.
        ++lineNumber;
        const std::size_t feed = rest.find('\n');
        const std::string_view piece = rest.substr(0, feed);
        if (feed == std::string_view::npos) {
            // The last piece has no line feed after it. It is still delivered when it holds text;
            // after a closing line feed it is empty and the loop ends.
            done = true;
        } else {
            rest.remove_prefix(feed + 1);
        }
        if (!piece.empty()) {
            number = lineNumber;
            line = piece;
            return true;
        }
    }
    return false;
}

LevelParser::Line LevelParser::Classify(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    // Catches the "\r" that an empty line leaves behind in a file with CRLF line ends; the reader
    // passes it on because it is not empty.
    if (trimmed.empty()) return {LineKind::Blank, {}};
    // Grid rows, the bulk of a file, begin with a digit or a sign.
    if ((trimmed.front() >= '0' && trimmed.front() <= '9') || trimmed.front() == '-') return {LineKind::GridRow, trimmed};
    for (const Keyword& keyword : Keywords) {
        if (trimmed.starts_with(keyword.prefix)) return {keyword.kind, Trim(trimmed.substr(keyword.prefix.size()))};
        // A keyword with nothing after it is a keyword line with a missing value, not a row.
        if (trimmed == Trim(keyword.prefix)) return {keyword.kind, {}};
    }
    // Unknown text counts as a grid row on purpose of strictness: a misspelt keyword then makes
    // Parse fail with "is not an item index" instead of being skipped.
    return {LineKind::GridRow, trimmed};
}

std::string_view LevelParser::KeywordOf(LineKind kind)
{
    const Keyword* keyword = FindKeyword(kind);
    return keyword ? keyword->prefix : std::string_view();
}

int LevelParser::ValueCount(LineKind kind)
{
    const Keyword* keyword = FindKeyword(kind);
    return keyword ? keyword->values : 0;
}

std::optional<int> LevelParser::ParseInteger(std::string_view piece)
{
    const std::string_view digits = Trim(piece);
    if (digits.empty()) return std::nullopt;
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // from_chars stops at the first character it cannot use, so comparing stop with end rejects
    // "12a". Numbers too large for int are reported through error, and a leading "+" is not
    // accepted.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

LevelParseResult LevelParser::Parse(std::string_view text, const ItemTable& items, LevelModel& model)
{
    LevelParseResult result;
    // The model may arrive filled from the level before. Only the colour table is emptied; the
    // other fields keep their values until a line sets them.
    model.colorsDict.clear();
    int colourKey = 0;
    int row = 0;
    LevelLineReader reader(text);
    int number = 0;
    std::string_view raw;
    while (reader.Next(number, raw)) {
        const Line line = Classify(raw);
        switch (line.kind) {
        case LineKind::Blank: break;
        case LineKind::Mode: {
            std::array<int, 1> values{};
            if (auto failure = ReadValues(number, line, values)) return std::move(*failure);
            // Any number is accepted here, and a later MODE line overrides an earlier one. Whether
            // the kind can be played is for the caller to decide, which uses modeLine in its
            // message.
            result.mode = values[0];
            result.modeLine = number;
            break;
        }
        case LineKind::Size: {
            std::array<int, 2> values{};
            if (auto failure = ReadValues(number, line, values)) return std::move(*failure);
            // The file gives columns first, then rows. These bounds keep maxCols * maxRows within
            // the map's 770 cells.
            if (values[0] < 1 || values[0] > LevelModel::Columns || values[1] < 1 || values[1] > LevelModel::Rows) {
                return LevelParseResult::Failure(number, engine::Concat("SIZE ", values[0], "/", values[1], " is outside 1..", LevelModel::Columns,
                                                                        " columns and 1..", LevelModel::Rows, " rows"));
            }
            model.maxCols = values[0];
            model.maxRows = values[1];
            break;
        }
        case LineKind::Limit: {
            std::array<int, 2> values{};  // the first number is present in every file but not used
            if (auto failure = ReadValues(number, line, values)) return std::move(*failure);
            // A negative move count becomes 0, which keeps limitAmount from going below zero.
            model.limitAmount = static_cast<float>(std::max(values[1], 0));
            break;
        }
        case LineKind::ColorLimit: {
            std::array<int, 1> values{};
            if (auto failure = ReadValues(number, line, values)) return std::move(*failure);
            model.colors = values[0];
            break;
        }
        case LineKind::Stars: {
            std::array<int, 3> values{};
            if (auto failure = ReadValues(number, line, values)) return std::move(*failure);
            model.star1 = values[0];
            model.star2 = values[1];
            model.star3 = values[2];
            break;
        }
        case LineKind::Powerups: {
            if (auto failure = ReadValues(number, line, model.powerups)) return std::move(*failure);
            break;
        }
        case LineKind::GridRow: {
            std::string_view rest = line.value;
            std::int64_t column = 0;
            while (!rest.empty()) {
                const std::size_t blank = rest.find(' ');
                const std::string_view piece = rest.substr(0, blank);
                rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
                // Doubled blanks produce empty pieces; skipping them before column advances keeps
                // the cells in step.
                if (piece.empty()) continue;
                const std::optional<int> index = ParseInteger(piece);
                if (!index) return LevelParseResult::Failure(number, engine::Concat(Quoted(piece), " is not an item index"));
                // At gives nullptr for negative indices as well as for those past the end, so one
                // test covers both.
                const ItemKind* kind = items.At(*index);
                if (!kind) {
                    return LevelParseResult::Failure(
                        number, engine::Concat("item index ", *index, " is outside the item table (", items.Count(), " entries)"));
                }
                // A row with more pieces than the level has columns runs on into the next row's
                // cells; only the end of the map stops it.
                const std::int64_t cell = column + static_cast<std::int64_t>(model.maxCols) * row;
                // The position uses the maxCols in force when the row is read, so a SIZE line
                // affects only the rows after it. With 9 columns, row 2 and column 3 give cell 21.
                // The test guards the write to map below.
                if (cell < 0 || cell >= LevelModel::Cells) {
                    return LevelParseResult::Failure(
                        number, engine::Concat("the grid reaches past the ", LevelModel::Cells, " cells of the map (row ", row + 1, ")"));
                }
                // Index 0 is an empty cell. The table forbids only a Simple kind there, so without
                // this test a Cub entry at 0 would have empty cells counted as goals.
                if (*index > 0) {
                    const bool isCub = kind->itemType == ItemTypes::Cub;
                    if ((isCub || kind->itemType == ItemTypes::Simple) && IsPlainColor(kind->color) &&
                        !HasColour(model.colorsDict, kind->color)) {
                        // Keys follow first appearance: cells of red, red and blue give 0 for RED
                        // and 1 for BLUE.
                        model.colorsDict[colourKey++] = kind->color;
                    }
                    if (isCub) ++result.cubCount;
                }
                model.map[static_cast<std::size_t>(cell)] = *index;
                ++column;
            }
            // Only grid rows advance the row, so blank and keyword lines between them leave no gap
            // in the map.
            ++row;
            break;
        }
        }
    }
    result.gridRows = row;
    return result;
}

// Lines of other kinds are not checked, so a text with a broken grid can still succeed here. The
// last MODE line wins, but a broken one fails the call even if a good one follows.
LevelParseResult LevelParser::ParseModes(std::string_view text)
{
    LevelParseResult result;
    LevelLineReader reader(text);
    int number = 0;
    std::string_view raw;
    while (reader.Next(number, raw)) {
        const Line line = Classify(raw);
        if (line.kind != LineKind::Mode) continue;
        std::array<int, 1> values{};
        if (auto failure = ReadValues(number, line, values)) return std::move(*failure);
        result.mode = values[0];
        result.modeLine = number;
    }
    return result;
}

bool LevelParser::DrawColours(LevelModel& model)
{
    model.colorsDict.clear();
    model.colorsDict[0] = ItemColor::YELLOW;
    model.colorsDict[1] = ItemColor::RED;
    // Drawing only among the colours not yet taken gives each the same chance as drawing again
    // on a repeat, and always ends.
    std::vector<ItemColor> pool{ItemColor::BLUE, ItemColor::GREEN, ItemColor::VIOLET};
    // Keys 0 and 1 are taken by the two fixed colours, so a limit of 2 or less draws nothing more.
    // A limit of 4 adds two colours from the pool under keys 2 and 3.
    int key = 2;
    while (key < model.colors && !pool.empty()) {
        // pick indexes the pool directly, so this relies on Range leaving out its upper bound.
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        model.colorsDict[key++] = pool[pick];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // At most five colours can be supplied: a limit of 6 empties the pool with key at 5 and
    // returns false, leaving the five in place.
    return key >= model.colors;
}
