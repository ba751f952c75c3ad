/*
 * Tests the level checker by feeding it one well-made level in many slightly broken forms. The
 * level is held as separate head and grid lines, so a case can edit one line and know which number
 * the complaint must carry. The table-driven test looks for an expected line and message fragment
 * among the problems found. The folder test writes a nearly full set of level files to a temporary
 * folder and looks for complaints about the few that are wrong.
 */
#include "tools/levelcheck/LevelChecker.h"

#include "tests/support/LevelTestItems.h"
#include "tests/support/TempFolder.h"

#include "game/core/StageList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

struct Level {
    std::vector<std::string> head{"MODE 2", "SIZE 11/70", "LIMIT 0/30", "COLOR LIMIT 2", "STARS 100/200/300", "POWERUPS 1/0/0/0"};
    std::vector<std::string> rows = Rows();

    static std::vector<std::string> Rows()
    {
        // Index 9 in the top row is the only pet, and the balls of the second row touch the top
        // row, so nothing floats. The padding to 70 empty rows matches SIZE 11/70.
        std::vector<std::string> rows{"1 1 3 3 9 3 3 1 1 1 1", "1 3 3 0 0 0 3 3 1 1 1"};
        rows.resize(70, "0 0 0 0 0 0 0 0 0 0 0");
        return rows;
    }

    std::string Text() const
    {
        std::string text;
        for (const std::string& line : head) text += line + "\n";
        for (const std::string& line : rows) text += line + "\n";
        return text;
    }
};

// A plain write: the crash-safe one flushes to disk, too slow for 210 files.
void Write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

class LevelCheckerTest : public testing::Test {
protected:
    // Must stay above checker, which is built from it, because members are initialised in
    // declaration order.
    ItemTable items = testing_support::MakeLevelTestItems();
    LevelChecker checker{items};
};

} // namespace

TEST_F(LevelCheckerTest, AWellMadeLevelHasNoProblems)
{
    // Since no rule is broken, Check goes on to its trial parse, so this also shows that the level
    // loads.
    EXPECT_EQ(checker.Check(Level().Text()), std::vector<LevelProblem>{});
}

TEST_F(LevelCheckerTest, ReportsEachBrokenRuleAtItsLine)
{
    struct Case {
        const char* what;
        void (*edit)(Level&);
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"no STARS", [](Level& l) { l.head.erase(l.head.begin() + 4); }, 1, "no STARS line"},
        {"second MODE", [](Level& l) { l.head.push_back("MODE 2"); }, 7, "a second MODE line (the first is line 1)"},
        {"unplayable mode", [](Level& l) { l.head[0] = "MODE 0"; }, 1, "MODE 0: only RescuePets (2) levels can be played"},
        {"ten columns", [](Level& l) { l.head[1] = "SIZE 10/70"; }, 2, "SIZE gives 10 columns, not 11"},
        {"too few values", [](Level& l) { l.head[2] = "LIMIT 30"; }, 3, "LIMIT needs exactly 2 numbers"},
        {"too many values", [](Level& l) { l.head[4] = "STARS 1/2/3/4"; }, 5, "STARS needs exactly 3 numbers"},
        {"no moves", [](Level& l) { l.head[2] = "LIMIT 0/0"; }, 3, "LIMIT gives 0 moves"},
        {"stars descend", [](Level& l) { l.head[4] = "STARS 300/200/100"; }, 5, "do not ascend"},
        {"stars equal", [](Level& l) { l.head[4] = "STARS 100/100/300"; }, 5, "do not ascend"},
        {"stars from zero", [](Level& l) { l.head[4] = "STARS 0/200/300"; }, 5, "do not ascend"},
        {"lamp switch", [](Level& l) { l.head[5] = "POWERUPS 1/2/0/0"; }, 6, "POWERUPS switches are 0 or 1, not 2"},
        {"short row", [](Level& l) { l.rows[1] = "1 3 3 0 0 0 3 3 1 1"; }, 8, "the row has 10 columns, not 11"},
        {"row count", [](Level& l) { l.rows.pop_back(); }, 2, "the grid has 69 rows, SIZE gives 70"},
        {"bad index", [](Level& l) { l.rows[0] = "1 1 3 3 9 3 3 1 1 1 44"; }, 7, "\"44\" is not an index of the item table (0 to 13)"},
        {"colour limit", [](Level& l) { l.rows[0] = "1 1 3 3 9 3 3 1 1 1 2"; }, 4, "the grid has 3 colours, more than COLOR LIMIT 2"},
        {"colourless grid", [](Level& l) {
             l.head[3] = "COLOR LIMIT 6";
             // Index 7 is a ball that counts for no colour. With no colours in the grid the limit
             // must lie between 2 and 5, so 6 is reported on the COLOR LIMIT line.
             l.rows[0] = "7 7 7 7 7 7 7 7 7 7 7";
             l.rows[1] = "0 0 0 0 0 0 0 0 0 0 0";
         }, 4, "COLOR LIMIT 6 cannot be met by a grid without colours"},
        {"no pet", [](Level& l) { l.rows[0] = "1 1 3 3 1 3 3 1 1 1 1"; }, 7, "no pet (Cub) ball"},
        {"floating ball", [](Level& l) { l.rows[3] = "0 0 0 0 0 1 0 0 0 0 0"; }, 10, "the ball in column 6 does not hang from the top row"},
        {"keyword after grid", [](Level& l) {
             l.rows.push_back(l.head.back());
             l.head.pop_back();
             l.rows.erase(l.rows.begin() + 60);
         }, 75, "the POWERUPS line comes after the grid rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level level;
        c.edit(level);
        const std::vector<LevelProblem> problems = checker.Check(level.Text());
        // Guards the front() call in the failure message below.
        ASSERT_FALSE(problems.empty());
        bool found = false;
        for (const LevelProblem& problem : problems) {
            // One edit may break several rules, so a match anywhere in the list is enough, and the
            // message need only contain the fragment.
            found = found || (problem.line == c.line && problem.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << testing::PrintToString(problems.front().line) << ": " << problems.front().message;
    }
}

TEST_F(LevelCheckerTest, AFolderMustHoldEveryAuthoredLevelAndNothingElse)
{
    const testing_support::TempFolder folder;
    const std::string good = Level().Text();
    for (int level = 1; level <= StageList::AuthoredLevels; ++level) {
        // Level 7 is left out so that it is reported missing. The file 07.txt written below must
        // not stand in for it.
        if (level == 7) continue;
        Write(folder / (std::to_string(level) + ".txt"), level == 9 ? "MODE 2\n" : good);
    }
    Write(folder / "07.txt", good);
    Write(folder / "211.txt", good);
    const std::vector<std::string> messages = checker.CheckFolder(folder.Path());
    auto has = [&](const std::string& text) {
        for (const std::string& message : messages) {
            if (message.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(has((folder / "07.txt").string() + ": not a level file"));
    EXPECT_TRUE(has((folder / "211.txt").string() + ": beyond the 210 authored levels"));
    EXPECT_TRUE(has((folder / "7.txt").string() + ": missing"));
    EXPECT_TRUE(has((folder / "9.txt").string() + ":1: no SIZE line"));
    // Level 8 is an untouched good level, so its name must not turn up in the messages.
    for (const std::string& message : messages) EXPECT_EQ(message.find("/8.txt"), std::string::npos) << message;
}
