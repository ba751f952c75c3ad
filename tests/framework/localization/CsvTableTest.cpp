/*
 * Pins down how one CSV line is split into cells and how a whole text is cut into numbered rows.
 * The splitting cases feed single lines to SplitCsvRow, and the last test passes a text with mixed
 * line ends to ReadCsvRows.
 */
#include "framework/localization/CsvTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using framework::ReadCsvRows;
using framework::SplitCsvRow;

TEST(CsvTableTest, SplitsRowsLikeTheAuthoredTables)
{
    struct Case {
        const char* line;
        std::vector<std::string> cells;
    };
    // A final comma closes a cell without opening another, so "k,a," gives two cells and "k,,"
    // gives "k" and one empty cell.
    const Case cases[] = {
        {"key,Hello,你好", {"key", "Hello", "你好"}},
        {"k,,x", {"k", "", "x"}},
        {"k,a,", {"k", "a"}},                                     // no trailing empty cell
        {"k,,", {"k", ""}},
        {",a", {"", "a"}},
        {"k,\"one, two\",x", {"k", "one, two", "x"}},             // quoted cell keeps its comma
        {"k,\"say \"\"hi\"\"\"", {"k", "say \"\"hi\"\""}},        // doubled quotes stay doubled
        {"k,\"\",x", {"k", "\"\"", "x"}},                         // an empty quoted cell is plain text
        {"k,ab\"c,d", {"k", "ab\"c", "d"}},
        {"k,\"open", {"k", "\"open"}},                            // unclosed quote: plain text
        {"k", {"k"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCsvRow(c.line), c.cells);
    }
}

TEST(CsvTableTest, ReadsLinesWithTheirNumbersAndSkipsEmptyOnes)
{
    const std::vector<framework::CsvRow> rows = ReadCsvRows("key,US\r\n\r\na,A\n\nb,B");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].lineNumber, 1);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"key", "US"}));
    EXPECT_EQ(rows[1].lineNumber, 3);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"a", "A"}));
    EXPECT_EQ(rows[2].lineNumber, 5);
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"b", "B"}));
}
