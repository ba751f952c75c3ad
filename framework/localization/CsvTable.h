#pragma once
// The rows of the CSV string tables: lines split at line feeds (a trailing carriage return
// dropped, empty lines skipped) and cut into cells the way the tables are authored. Stateless.

#include <string>
#include <string_view>
#include <vector>

namespace framework {

struct CsvRow {
    int lineNumber = 0;               // 1-based line of the resource text
    std::vector<std::string> cells;   // cell 0 is the key
};

// Cells separated by commas; a cell wrapped in double quotes may hold commas and keeps doubled
// quotes doubled; two commas in a row give an empty cell; an empty cell at the very end of the
// row is not produced.
std::vector<std::string> SplitCsvRow(std::string_view line);

// Every non-empty line of the text, the header included, as a row.
std::vector<CsvRow> ReadCsvRows(std::string_view text);

} // namespace framework
