#include "framework/localization/CsvTable.h"

#include <cstddef>

namespace framework {
namespace {

bool IsSeparator(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

// A quoted cell starting at `start` (a double quote): one or more items, each a character other
// than a quote or a doubled quote, then the closing quote. On success sets the inner text's
// bounds and the position after the closing quote.
bool MatchQuoted(std::string_view line, std::size_t start, std::size_t& innerEnd, std::size_t& end)
{
    std::size_t position = start + 1;
    std::size_t lastDoubledStart = std::string_view::npos;   // where giving an item back can close
    while (position < line.size()) {
        if (line[position] != '"') {
            ++position;
        } else if (position + 1 < line.size() && line[position + 1] == '"') {
            lastDoubledStart = position;
            position += 2;
        } else {
            break;
        }
    }
    if (position < line.size()) {          // stopped at a lone quote: it closes the cell
        if (position == start + 1) return false;   // no item inside
        innerEnd = position;
        end = position + 1;
        return true;
    }
    // Ran off the end: the last doubled quote gives its first quote back as the closing one.
    if (lastDoubledStart == std::string_view::npos || lastDoubledStart == start + 1) return false;
    innerEnd = lastDoubledStart;
    end = lastDoubledStart + 1;
    return true;
}

} // namespace

std::vector<std::string> SplitCsvRow(std::string_view line)
{
    std::vector<std::string> cells;
    std::size_t position = 0;
    while (position < line.size()) {
        std::size_t end = position;
        std::size_t innerEnd = 0;
        if (IsSeparator(line[position])) {
            cells.emplace_back();
        } else if (line[position] == '"' && MatchQuoted(line, position, innerEnd, end)) {
            cells.emplace_back(line.substr(position + 1, innerEnd - position - 1));
        } else {
            while (end < line.size() && !IsSeparator(line[end])) ++end;
            cells.emplace_back(line.substr(position, end - position));
        }
        if (end < line.size() && line[end] == ',') ++end;
        position = end == position ? position + 1 : end;   // an empty cell before CR/LF moves on
    }
    return cells;
}

std::vector<CsvRow> ReadCsvRows(std::string_view text)
{
    std::vector<CsvRow> rows;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view line = text.substr(start, stop - start);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) rows.push_back({lineNumber, SplitCsvRow(line)});
        start = stop + 1;
    }
    return rows;
}

} // namespace framework
