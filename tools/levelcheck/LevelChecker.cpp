/*
 * Checks level texts against the authoring rules and words each breach as a message with a line
 * number. Check first walks the lines, judging keywords and grid rows one at a time while
 * collecting them, then applies the rules that need the whole level, such as row count, colours,
 * pets and hanging balls. Only a text that passes all of this is given to the real parser as a
 * last test. CheckFile puts the file name before the problems, and CheckFolder also compares the
 * file names with the authored level numbers.
 */
#include "tools/levelcheck/LevelChecker.h"

#include "game/core/LevelModel.h"
#include "game/core/LevelParser.h"
#include "game/core/StageList.h"
#include "game/core/TargetType.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

using LineKind = LevelParser::LineKind;

constexpr std::array<LineKind, 6> Keywords{LineKind::Mode,  LineKind::Size,  LineKind::Limit,
                                           LineKind::ColorLimit, LineKind::Stars, LineKind::Powerups};
constexpr int MaxColours = 6;       // the plain colours there are
constexpr int MaxDrawnColours = 5;  // what a grid without colours can be given

std::string Name(LineKind kind)
{
    // The parser's keyword text ends in a separator character, which is cut off so that the name
    // reads well inside a message.
    const std::string_view prefix = LevelParser::KeywordOf(kind);
    return std::string(prefix.substr(0, prefix.size() - 1));
}

// A keyword's value as exactly its count of "/"-separated integers.
std::optional<std::vector<int>> ExactValues(std::string_view value, int count)
{
    std::vector<int> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = value.find('/', start);
        // On the last piece slash is npos, and the huge length that results is clamped by substr
        // to the end of the text. For "0/30" the pieces are "0" and, from position 2, "30".
        const std::optional<int> number = LevelParser::ParseInteger(value.substr(start, slash - start));
        if (!number) return std::nullopt;
        numbers.push_back(*number);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // Too many numbers are refused just like too few: "1/2/3/4" gives four, which is not the three
    // that STARS needs.
    if (static_cast<int>(numbers.size()) != count) return std::nullopt;
    return numbers;
}

// A row of the grid as written, together with its line in the text. After an unreadable piece,
// cells holds only what came before it.
struct GridRow {
    int line = 0;
    std::vector<int> cells;  // item indices, as many as the row gives
};

// Rows below the top hang from the balls above them: odd rows sit half a cell to the right, so
// an even row touches columns c-1 and c of its odd neighbours and an odd row columns c and c+1.
std::vector<std::pair<int, int>> Floating(const std::vector<GridRow>& rows)
{
    // Floods outward from the occupied cells of the top row and returns the occupied cells it
    // never reached, as zero-based (row, column) pairs in reading order.
    const int height = static_cast<int>(rows.size());
    auto occupied = [&](int r, int c) {
        // The width is looked up per row because faulty rows of other lengths are kept. Cells
        // outside the grid count as empty, so the neighbour list below needs no bounds checks of
        // its own.
        if (r < 0 || r >= height || c < 0 || c >= static_cast<int>(rows[static_cast<std::size_t>(r)].cells.size())) return false;
        return rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)] > 0;
    };
    std::set<std::pair<int, int>> reached;
    std::vector<std::pair<int, int>> open;
    if (height > 0) {
        for (int c = 0; c < static_cast<int>(rows[0].cells.size()); ++c) {
            if (occupied(0, c)) {
                reached.insert({0, c});
                open.push_back({0, c});
            }
        }
    }
    while (!open.empty()) {
        const auto [r, c] = open.back();
        open.pop_back();
        // For the ball at row 2, column 4 the shift is -1, giving columns 3 and 4 in the rows
        // above and below. At row 1, column 4 it is 0, giving columns 4 and 5.
        const int shift = r % 2 == 0 ? -1 : 0;
        const std::array<std::pair<int, int>, 6> around{{{r, c - 1}, {r, c + 1}, {r - 1, c + shift}, {r - 1, c + shift + 1},
                                                         {r + 1, c + shift}, {r + 1, c + shift + 1}}};
        for (const auto& next : around) {
            // The insert succeeds only on the first visit, so a cell is pushed at most once and
            // the loop ends. Testing occupied first keeps empty cells out of reached.
            if (occupied(next.first, next.second) && reached.insert(next).second) open.push_back(next);
        }
    }
    std::vector<std::pair<int, int>> floating;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].cells.size()); ++c) {
            if (occupied(r, c) && !reached.contains({r, c})) floating.push_back({r, c});
        }
    }
    return floating;
}

} // namespace

std::vector<LevelProblem> LevelChecker::Check(std::string_view text) const
{
    // Problems are gathered in the order the rules run and sorted by line at the end, so a rule
    // may report any line at any time.
    std::vector<LevelProblem> problems;
    auto report = [&problems](int line, std::string message) { problems.push_back({line, std::move(message)}); };

    // Holds the first line of a keyword even when its value is unreadable, whereas values has an
    // entry only if the numbers could be read. A malformed keyword is thus not also reported as
    // missing, and rules that need its numbers are skipped.
    std::map<LineKind, int> keywordLines;
    std::map<LineKind, std::vector<int>> values;
    std::vector<GridRow> rows;
    LevelLineReader reader(text);
    int number = 0;
    std::string_view raw;
    while (reader.Next(number, raw)) {
        const LevelParser::Line line = LevelParser::Classify(raw);
        if (line.kind == LineKind::Blank) continue;
        if (line.kind == LineKind::GridRow) {
            GridRow row{.line = number};
            std::string_view rest = line.value;
            bool readable = true;
            while (!rest.empty()) {
                const std::size_t blank = rest.find(' ');
                const std::string_view piece = rest.substr(0, blank);
                rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
                // Two blanks in a row give an empty piece, which is skipped, so extra spacing does
                // not count as a column.
                if (piece.empty()) continue;
                const std::optional<int> index = LevelParser::ParseInteger(piece);
                if (!index || !items.At(*index)) {
                    report(number, engine::Concat("\"", piece, "\" is not an index of the item table (0 to ", items.Count() - 1, ")"));
                    readable = false;
                    break;
                }
                row.cells.push_back(*index);
            }
            // Reading stops at a bad index, so the column count of such a row would be wrong and
            // is not reported on top.
            if (readable && row.cells.size() != static_cast<std::size_t>(LevelModel::Columns)) {
                report(number, engine::Concat("the row has ", row.cells.size(), " columns, not ", LevelModel::Columns));
            }
            // Faulty rows are kept too. Leaving one out would upset the row count and swap odd and
            // even for the rows below it, which would produce false floating balls.
            rows.push_back(std::move(row));
            continue;
        }
        const std::string name = Name(line.kind);
        // The first line of a kind wins; the value of a repeated one is not looked at.
        if (const auto first = keywordLines.find(line.kind); first != keywordLines.end()) {
            report(number, engine::Concat("a second ", name, " line (the first is line ", first->second, ")"));
            continue;
        }
        keywordLines[line.kind] = number;
        if (!rows.empty()) report(number, engine::Concat("the ", name, " line comes after the grid rows"));
        const int count = LevelParser::ValueCount(line.kind);
        const std::optional<std::vector<int>> read = ExactValues(line.value, count);
        if (!read) {
            report(number, engine::Concat(name, " needs exactly ", count, count == 1 ? " number" : " numbers joined by \"/\""));
            continue;
        }
        values[line.kind] = *read;
        // ExactValues has made sure that v holds exactly count numbers, which is what makes the
        // fixed indices below valid.
        const std::vector<int>& v = *read;
        switch (line.kind) {
        case LineKind::Mode:
            if (v[0] != static_cast<int>(TargetType::RescuePets)) report(number, engine::Concat("MODE ", v[0], ": only RescuePets (2) levels can be played"));
            break;
        case LineKind::Size:
            if (v[0] != LevelModel::Columns) report(number, engine::Concat("SIZE gives ", v[0], " columns, not ", LevelModel::Columns));
            if (v[1] < 1 || v[1] > LevelModel::Rows) report(number, engine::Concat("SIZE gives ", v[1], " rows, outside 1 to ", LevelModel::Rows));
            break;
        case LineKind::Limit:
            if (v[1] < 1) report(number, engine::Concat("LIMIT gives ", v[1], " moves"));
            break;
        case LineKind::ColorLimit:
            if (v[0] < 1 || v[0] > MaxColours) report(number, engine::Concat("COLOR LIMIT ", v[0], " is outside 1 to ", MaxColours));
            break;
        case LineKind::Stars:
            // The comparison is strict, so 100/100/300 fails as well as 300/200/100, and the first
            // star cannot be had for 0.
            if (!(0 < v[0] && v[0] < v[1] && v[1] < v[2])) report(number, engine::Concat("STARS ", v[0], "/", v[1], "/", v[2], " do not ascend from above 0"));
            break;
        case LineKind::Powerups:
            for (const int lamp : v) {
                if (lamp != 0 && lamp != 1) {
                    report(number, engine::Concat("POWERUPS switches are 0 or 1, not ", lamp));
                    // Leaves the loop over the switches, so only the first bad value is reported.
                    break;
                }
            }
            break;
        case LineKind::Blank:
        case LineKind::GridRow: break;
        }
    }

    for (const LineKind kind : Keywords) {
        if (!keywordLines.contains(kind)) report(1, engine::Concat("no ", Name(kind), " line"));
    }
    // An entry in values implies one in keywordLines, so the lookup by [] finds the line and does
    // not insert a 0.
    if (const auto size = values.find(LineKind::Size); size != values.end() && static_cast<int>(rows.size()) != size->second[1]) {
        report(keywordLines[LineKind::Size], engine::Concat("the grid has ", rows.size(), " rows, SIZE gives ", size->second[1]));
    }

    std::set<ItemColor> colours;
    int pets = 0;
    for (const GridRow& row : rows) {
        for (const int index : row.cells) {
            const ItemKind* kind = items.At(index);
            // Index 0 is an empty cell.
            if (index <= 0 || !kind) continue;
            const bool isCub = kind->itemType == ItemTypes::Cub;
            // Only pets and simple balls of a plain colour count towards the limit. A pet counts
            // as a pet below whatever its colour.
            if ((isCub || kind->itemType == ItemTypes::Simple) && IsPlainColor(kind->color)) colours.insert(kind->color);
            if (isCub) ++pets;
        }
    }
    if (const auto limit = values.find(LineKind::ColorLimit); limit != values.end()) {
        const int colourLimit = limit->second[0];
        const int line = keywordLines[LineKind::ColorLimit];
        // A grid without colours would pass the plain comparison with any limit from 0 up, so it
        // has its own range: a limit of 6 is within MaxColours but above the 5 that can be drawn.
        if (colours.empty() && (colourLimit < 2 || colourLimit > MaxDrawnColours)) {
            report(line, engine::Concat("COLOR LIMIT ", colourLimit, " cannot be met by a grid without colours (2 to ", MaxDrawnColours, ")"));
        } else if (static_cast<int>(colours.size()) > colourLimit) {
            report(line, engine::Concat("the grid has ", colours.size(), " colours, more than COLOR LIMIT ", colourLimit));
        }
    }
    if (pets == 0) report(rows.empty() ? 1 : rows.front().line, "no pet (Cub) ball: the level has nothing to rescue");
    // Columns are counted from 1 in the message, so cell 5 is column 6.
    for (const auto& [r, c] : Floating(rows)) {
        report(rows[static_cast<std::size_t>(r)].line, engine::Concat("the ball in column ", c + 1, " does not hang from the top row"));
    }

    // Whatever the rules above let through must still load.
    if (problems.empty()) {
        // A scratch model, dropped after the trial parse. The parse is skipped when problems
        // exist, as it would largely repeat them.
        LevelModel model;
        const LevelParseResult parsed = LevelParser::Parse(text, items, model);
        if (!parsed) report(std::max(parsed.line, 1), parsed.problem);
    }
    std::stable_sort(problems.begin(), problems.end(), [](const LevelProblem& a, const LevelProblem& b) { return a.line < b.line; });
    return problems;
}

std::vector<std::string> LevelChecker::CheckFile(const std::filesystem::path& file) const
{
    const std::optional<std::string> text = engine::FileUtil::ReadFile(file);
    // Uses the same file:line: form as the problems below, so callers get one format either way.
    if (!text) return {engine::Concat(file.string(), ":1: cannot be read")};
    std::vector<std::string> messages;
    for (const LevelProblem& problem : Check(*text)) messages.push_back(engine::Concat(file.string(), ":", problem.line, ": ", problem.message));
    return messages;
}

std::vector<std::string> LevelChecker::CheckFolder(const std::filesystem::path& folder) const
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return {engine::Concat(folder.string(), ": not a folder")};
    // Keyed by number so that the files are checked in level order, whatever order the directory
    // listing has.
    std::map<int, std::filesystem::path> levels;
    std::vector<std::string> messages;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Cuts off the four characters of ".txt". A shorter name gives an empty stem, which the
        // test below refuses.
        const std::string_view stem = std::string_view(name).substr(0, name.size() >= 4 ? name.size() - 4 : 0);
        int level = 0;
        const auto [stop, failed] = std::from_chars(stem.data(), stem.data() + stem.size(), level);
        // The whole stem must be one number that fits an int. A leading zero is refused, so 07.txt
        // cannot pass for level 7 and no two names can claim the same level.
        const bool isLevelName = name.ends_with(".txt") && !stem.empty() && stem.front() != '0' && failed == std::errc() &&
                                 stop == stem.data() + stem.size() && level >= 1;
        // A folder named 5.txt is refused here, and level 5 is then reported missing as well.
        if (!isLevelName || !entry.is_regular_file()) {
            messages.push_back(engine::Concat(entry.path().string(), ": not a level file (N.txt for a level number N)"));
        } else if (level > StageList::AuthoredLevels) {
            messages.push_back(engine::Concat(entry.path().string(), ": beyond the ", StageList::AuthoredLevels, " authored levels"));
        } else {
            levels[level] = entry.path();
        }
    }
    // When the folder cannot be opened the loop above has no entries, so this message is followed
    // by one "missing" for each authored level.
    if (error) messages.push_back(engine::Concat(folder.string(), ": cannot be listed"));
    for (int level = 1; level <= StageList::AuthoredLevels; ++level) {
        const auto found = levels.find(level);
        if (found == levels.end()) {
            messages.push_back(engine::Concat((folder / engine::Concat(level, ".txt")).string(), ": missing"));
            continue;
        }
        // The vector returned by CheckFile lives until the loop ends, so its strings can be moved
        // out.
        for (std::string& message : CheckFile(found->second)) messages.push_back(std::move(message));
    }
    return messages;
}
