/*
 * Feeds level texts to LevelParser and checks the fields, the result and the line numbers it
 * reports. The parser sorts each line by its keyword; a line with none is a grid row, whose item
 * indexes fill the map, name the colours and count the pets. Parse writes straight into the model
 * it is given, even when a later line fails, so keeping a level whole is left to its caller.
 * ParseModes reads the goal alone, and DrawColours picks the colours from the colour limit.
 */
#include "game/core/LevelParser.h"

#include "game/core/ItemTable.h"

#include "tests/support/LevelTestItems.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

class LevelParserTest : public testing::Test {
protected:
    // The model belongs to the fixture and keeps what earlier texts wrote, so a test that parses
    // several texts puts a new LevelModel in place before each one.
    LevelParseResult Parse(const std::string& text) { return LevelParser::Parse(text, items, model); }

    ItemTable items = testing_support::MakeLevelTestItems();
    LevelModel model;
};

std::string WithCrLf(const std::string& text)
{
    std::string converted;
    for (const char c : text) {
        // Every line feed gets a carriage return in front, even where one already stands: "a\r\n"
        // becomes "a\r\r\n". The parser has to trim both.
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

} // namespace

TEST_F(LevelParserTest, EachKeywordLineSetsItsFields)
{
    struct Case {
        const char* line;
        std::function<void(const LevelModel&, const LevelParseResult&)> check;
    };
    // LIMIT takes its second number and clamps it at 0, so "9/-4" gives 0. COLOR LIMIT must not be
    // taken for LIMIT: limitAmount stays at its default of 40. Surplus values, as in the four-part
    // STARS line, are ignored, and so are blanks around the line and its numbers.
    const Case cases[] = {
        {"MODE 2", [](const LevelModel&, const LevelParseResult& r) { EXPECT_EQ(r.mode, 2); EXPECT_EQ(r.modeLine, 1); }},
        {"SIZE 11/70", [](const LevelModel& m, const LevelParseResult&) { EXPECT_EQ(m.maxCols, 11); EXPECT_EQ(m.maxRows, 70); }},
        {"SIZE 1/1", [](const LevelModel& m, const LevelParseResult&) { EXPECT_EQ(m.maxCols, 1); EXPECT_EQ(m.maxRows, 1); }},
        {"LIMIT 0/25", [](const LevelModel& m, const LevelParseResult&) { EXPECT_EQ(m.limitAmount, 25.0f); }},
        {"LIMIT 9/-4", [](const LevelModel& m, const LevelParseResult&) { EXPECT_EQ(m.limitAmount, 0.0f); }},
        {"COLOR LIMIT 4", [](const LevelModel& m, const LevelParseResult&) { EXPECT_EQ(m.colors, 4); EXPECT_EQ(m.limitAmount, 40.0f); }},
        {"STARS 100/200/300", [](const LevelModel& m, const LevelParseResult&) { EXPECT_EQ(m.star1, 100); EXPECT_EQ(m.star2, 200); EXPECT_EQ(m.star3, 300); }},
        {"STARS 1/2/3/4", [](const LevelModel& m, const LevelParseResult&) { EXPECT_EQ(m.star3, 3); }},
        {"POWERUPS 1/0/1/0", [](const LevelModel& m, const LevelParseResult&) { EXPECT_EQ(m.powerups, (std::array<int, 4>{1, 0, 1, 0})); }},
        {"  SIZE  5 / 6 \t", [](const LevelModel& m, const LevelParseResult&) { EXPECT_EQ(m.maxCols, 5); EXPECT_EQ(m.maxRows, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        model = LevelModel();
        const LevelParseResult result = Parse(c.line);
        ASSERT_TRUE(result) << result.problem;
        c.check(model, result);
    }
}

TEST_F(LevelParserTest, FieldsTheTextDoesNotSetKeepTheirValues)
{
    model.star1 = 7;
    model.maxCols = 11;
    model.map[20] = 3;
    model.colors = 3;
    model.colorsDict[0] = ItemColor::GREEN;
    // The text sets a mode and two cells of the first row; the preset values it does not mention
    // must come through unchanged, cell 20 among them.
    ASSERT_TRUE(Parse("MODE 2\n1 1\n"));
    EXPECT_EQ(model.star1, 7);
    EXPECT_EQ(model.colors, 3);
    EXPECT_EQ(model.limitAmount, 40.0f);
    EXPECT_EQ(model.map[20], 3);
    // The colour table is the one thing a full parse always starts afresh.
    EXPECT_EQ(model.colorsDict, (std::map<int, ItemColor>{{0, ItemColor::BLUE}}));
}

TEST_F(LevelParserTest, GridRowsFillTheMapAndNameColoursInOrderOfFirstAppearance)
{
    const LevelParseResult result = Parse(
        "SIZE 11/70\n"
        "3 1 3 0 7 8 11 12\n"
        "0  9   10 2\n");
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(result.gridRows, 2);
    EXPECT_EQ(result.cubCount, 2);
    const int expectedRow0[] = {3, 1, 3, 0, 7, 8, 11, 12};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(model.map[static_cast<std::size_t>(c)], expectedRow0[c]) << c;
    // A short row leaves the rest of its cells alone. The next row starts at cell 11, the level's
    // width, and not at cell 8, where the first one ended.
    EXPECT_EQ(model.map[11], 0);
    EXPECT_EQ(model.map[12], 9);
    EXPECT_EQ(model.map[13], 10);
    EXPECT_EQ(model.map[14], 2);
    // RED, BLUE from the first row; the blue pet adds nothing new, the red pet neither; GREEN last.
    // random, Unbreakable, power-up and breakable kinds never name a colour.
    EXPECT_EQ(model.colorsDict, (std::map<int, ItemColor>{{0, ItemColor::RED}, {1, ItemColor::BLUE}, {2, ItemColor::GREEN}}));
}

TEST_F(LevelParserTest, ARowLongerThanTheLevelRunsOnIntoTheNextRowsCells)
{
    // With three columns, the first row writes cells 0 to 4. The second row starts at cell 3 and
    // replaces the 4 there, so the map reads 1 2 3 6 5 0.
    ASSERT_TRUE(Parse("SIZE 3/4\n1 2 3 4 5\n6\n"));
    const int expected[] = {1, 2, 3, 4, 5, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(model.map[static_cast<std::size_t>(i)], i == 3 ? 6 : expected[i]) << i;
}

TEST_F(LevelParserTest, CrLfLineEndsReadTheSameAsLineFeeds)
{
    const std::string text = "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 1/2/3\nPOWERUPS 1/1/0/0\n1 2 9\n3 3 3\n";
    ASSERT_TRUE(Parse(text));
    const LevelModel fromLf = model;
    model = LevelModel();
    const LevelParseResult fromCrLf = Parse(WithCrLf(text));
    ASSERT_TRUE(fromCrLf) << fromCrLf.problem;
    EXPECT_EQ(model, fromLf);
    // The count shows that the carriage returns produced no extra rows.
    EXPECT_EQ(fromCrLf.gridRows, 2);
}

TEST_F(LevelParserTest, BlankLinesAreSkippedButStillCounted)
{
    const std::string text = "\n\nMODE 2\n   \n\t\n\r\n1 2\n\n3 4\n\n\nSTARS 1/2\n";
    for (const std::string& variant : {text, WithCrLf(text)}) {
        SCOPED_TRACE(testing::PrintToString(variant));
        model = LevelModel();
        // The text has no SIZE line, so the width is set by hand; it puts the second grid row at
        // cell 11. What was parsed before the failure stays in the model.
        model.maxCols = 11;
        const LevelParseResult result = Parse(variant);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.line, 12);
        EXPECT_EQ(model.map[11], 3);  // the blank lines made no grid rows
    }
}

TEST_F(LevelParserTest, ABrokenLineFailsWithItsNumber)
{
    struct Case {
        std::string text;
        int line;
        const char* problem;
    };
    const std::string head = "MODE 2\nSIZE 11/70\n";
    std::string tooManyRows = head;
    for (int r = 0; r < 71; ++r) tooManyRows += "0 0 0 0 0 0 0 0 0 0 0\n";
    // The test table has 14 entries, so 14 is the first index too high. Spaces alone separate
    // indexes, which is why a tab inside a row is an error. "MODE2" is no keyword without its
    // space and is therefore read, and refused, as a grid row.
    const Case cases[] = {
        {"MODE x", 1, "MODE needs n, got \"x\""},
        {"MODE", 1, "MODE needs n, got \"\""},
        {"MODE 2.5", 1, "MODE needs n"},
        {head + "SIZE 11", 3, "SIZE needs n/n"},
        {head + "SIZE 12/70", 3, "SIZE 12/70 is outside 1..11 columns and 1..70 rows"},
        {head + "SIZE 0/70", 3, "is outside"},
        {head + "SIZE 11/71", 3, "is outside"},
        {head + "SIZE -1/-1", 3, "is outside"},
        {head + "LIMIT 25", 3, "LIMIT needs n/n"},
        {head + "LIMIT /25", 3, "LIMIT needs n/n"},
        {head + "COLOR LIMIT", 3, "COLOR LIMIT needs n"},
        {head + "STARS 1/2", 3, "STARS needs n/n/n"},
        {head + "STARS 1//3", 3, "STARS needs n/n/n"},
        {head + "POWERUPS 1/1/1", 3, "POWERUPS needs n/n/n/n"},
        {head + "1 2 x", 3, "\"x\" is not an item index"},
        {head + "1\t2", 3, "is not an item index"},
        {head + "MODE2", 3, "\"MODE2\" is not an item index"},
        {head + "99999999999", 3, "is not an item index"},
        {head + "1 14", 3, "item index 14 is outside the item table (14 entries)"},
        {head + "1 -1", 3, "item index -1 is outside the item table"},
        {tooManyRows, 73, "the grid reaches past the 770 cells of the map (row 71)"},
        {"MODE 2\nSIZE 11/70\n\n\n0 0 foo\n", 5, "\"foo\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        model = LevelModel();
        const LevelParseResult result = Parse(c.text);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.line, c.line);
        // The expected text is a fragment; some cases spell out the whole message and others just
        // the part that matters.
        EXPECT_NE(result.problem.find(c.problem), std::string::npos) << result.problem;
    }
}

TEST_F(LevelParserTest, DescribeNamesTheFileAndLine)
{
    EXPECT_EQ(LevelParseResult::Failure(12, "bad").Describe("Levels/7"), "Levels/7:12: bad");
    EXPECT_EQ(LevelParseResult::Failure(0, "missing").Describe("Levels/7"), "Levels/7: missing");
}

TEST_F(LevelParserTest, KeywordsAreTestedByTheBeginningOfTheLine)
{
    struct Case {
        const char* line;
        LevelParser::LineKind kind;
        const char* value;
    };
    // A keyword counts when a space or the end of the line follows it, so "LIMITS 3" is a grid row
    // while a bare "POWERUPS" is a keyword with an empty value. Case matters too. The value comes
    // back trimmed, without the keyword or a trailing carriage return.
    const Case cases[] = {
        {"COLOR LIMIT 3", LevelParser::LineKind::ColorLimit, "3"},
        {"LIMIT 0/3", LevelParser::LineKind::Limit, "0/3"},
        {"LIMITS 3", LevelParser::LineKind::GridRow, "LIMITS 3"},
        {"mode 2", LevelParser::LineKind::GridRow, "mode 2"},
        {" STARS 1/2/3\r", LevelParser::LineKind::Stars, "1/2/3"},
        {"POWERUPS", LevelParser::LineKind::Powerups, ""},
        {" \t\r", LevelParser::LineKind::Blank, ""},
        {"1 2 3", LevelParser::LineKind::GridRow, "1 2 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const LevelParser::Line line = LevelParser::Classify(c.line);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.value, c.value);
    }
}

TEST_F(LevelParserTest, GoalOnlyParseReadsEveryModeLineAndNothingElse)
{
    // The second MODE line replaces the first, and modeLine moves with it to 3. Neither the text
    // that is no row nor the bad SIZE line is looked at.
    LevelParseResult result = LevelParser::ParseModes("MODE 0\nnot a row\nMODE 2\nSIZE bad\n");
    ASSERT_TRUE(result);
    EXPECT_EQ(result.mode, 2);
    EXPECT_EQ(result.modeLine, 3);
    // A text without a MODE line leaves the mode empty, which differs from mode 0.
    EXPECT_FALSE(LevelParser::ParseModes("SIZE 11/70\n").mode);
    // A valid first line does not make up for a malformed later one.
    result = LevelParser::ParseModes("MODE 2\nMODE two\n");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.line, 2);
}

TEST_F(LevelParserTest, DrawnColoursStartWithYellowAndRedAndNeverRepeat)
{
    struct Case {
        int limit;
        std::size_t count;
        bool met;
    };
    // Limits below 2 still give two colours and count as met. Above five the call returns false
    // but fills in all five colours; the limit of 1000 also shows that the drawing ends when no
    // new colour is left.
    const Case cases[] = {{-3, 2, true}, {0, 2, true}, {2, 2, true}, {3, 3, true}, {4, 4, true}, {5, 5, true}, {6, 5, false}, {1000, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // Adding 100 keeps the seed positive: the limit -3 gives seed 97.
        engine::Random::Seed(static_cast<std::uint64_t>(c.limit + 100));
        model.colors = c.limit;
        EXPECT_EQ(LevelParser::DrawColours(model), c.met);
        ASSERT_EQ(model.colorsDict.size(), c.count);
        EXPECT_EQ(model.colorsDict.at(0), ItemColor::YELLOW);
        EXPECT_EQ(model.colorsDict.at(1), ItemColor::RED);
        std::set<ItemColor> seen;
        for (const auto& [key, colour] : model.colorsDict) {
            // The insertion reports false for a colour that is already in the set, so a repeat
            // fails here.
            EXPECT_TRUE(seen.insert(colour).second);
            if (key >= 2) {
                // Keys 0 and 1 are fixed; from key 2 on the colours are drawn from blue, green and
                // violet, and orange is not among them.
                EXPECT_TRUE(colour == ItemColor::BLUE || colour == ItemColor::GREEN || colour == ItemColor::VIOLET);
            }
        }
    }
}
