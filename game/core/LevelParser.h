#pragma once
// Reads the level text format into a LevelModel: keyword lines (MODE, SIZE, LIMIT, COLOR LIMIT,
// STARS, POWERUPS) and grid rows of item indices, one per line. Lines end with LF or CRLF;
// blank lines are skipped; line numbers count every line of the text from 1. Pure functions
// over the caller's model; LevelData parses into a copy and commits it whole. Main thread only
// (the colour draw uses engine::Random).

#include "game/core/LevelModel.h"

#include <optional>
#include <string>
#include <string_view>

class ItemTable;

// What a parse found; converts to false on failure, with the line and the problem.
struct LevelParseResult {
    [[nodiscard]] static LevelParseResult Failure(int line, std::string problem);
    explicit operator bool() const { return ok; }
    // "context:line: problem", or "context: problem" when no line is to blame.
    [[nodiscard]] std::string Describe(std::string_view context) const;

    bool ok = true;
    int line = 0;               // 1-based line of the problem; 0 when it concerns the whole file
    std::string problem;
    std::optional<int> mode;    // the last MODE value (the last line wins)
    int modeLine = 0;
    int cubCount = 0;           // pet (Cub) cells of the grid: the goal total
    int gridRows = 0;
};

// Splits a text at line feeds, numbering every line (empty ones too) from 1.
class LevelLineReader {
public:
    explicit LevelLineReader(std::string_view text) : rest(text) {}
    // The next non-empty line with its number; false at the end.
    [[nodiscard]] bool Next(int& number, std::string_view& line);

private:
    std::string_view rest;
    int lineNumber = 0;
    bool done = false;
};

class LevelParser {
public:
    enum class LineKind { Blank, Mode, Size, Limit, ColorLimit, Stars, Powerups, GridRow };
    struct Line {
        LineKind kind = LineKind::Blank;
        std::string_view value;  // trimmed text after the keyword; the whole trimmed line for a row
    };

    // The line's kind by its beginning: the keyword and one blank, tested in the order MODE,
    // SIZE, LIMIT, COLOR LIMIT, STARS, POWERUPS; white space around the line is ignored.
    [[nodiscard]] static Line Classify(std::string_view line);
    [[nodiscard]] static std::string_view KeywordOf(LineKind kind);
    // How many "/"-separated numbers the keyword needs (0 for rows and blank lines).
    [[nodiscard]] static int ValueCount(LineKind kind);
    // A decimal integer that fits 32 bits, white space around it allowed.
    [[nodiscard]] static std::optional<int> ParseInteger(std::string_view piece);

    // Full parse over model: colorsDict is cleared first, every other field the text does not
    // set keeps its value. On failure model may be partly written.
    [[nodiscard]] static LevelParseResult Parse(std::string_view text, const ItemTable& items, LevelModel& model);
    // Goal kind only: every MODE line is read, nothing else.
    [[nodiscard]] static LevelParseResult ParseModes(std::string_view text);
    // The colour table of a level whose grid names no colour: YELLOW, RED, then distinct draws
    // from BLUE, GREEN, VIOLET up to `colors` in all. False when the limit asks for more than
    // the five there are (the five are given).
    [[nodiscard]] static bool DrawColours(LevelModel& model);
};
