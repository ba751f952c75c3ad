/*
 * Takes LevelData through its work: reading level text or a numbered file, committing the model
 * and its goal, and counting rescued pets. LevelData is process-wide state, so the fixture resets
 * it, supplies a small item table and points the resources at a temporary folder where tests write
 * their own levels. A full load parses the text, then commits the model and a new goal together;
 * on failure the old ones stay. LoadLevel adds the choice of level from the preferences and calls
 * back once a load has succeeded.
 */
#include "game/core/LevelData.h"

#include "tests/support/LevelTestItems.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Random.h"
#include "engine/files/FileUtil.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const std::string Head = "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 1/0/0/0\n";

class LevelDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        LevelData::Reset();
        // This must follow Reset, which drops the item table. Without a table LevelData would look
        // for one in the resources, and the temporary folder has none.
        LevelData::SetItems(testing_support::MakeLevelTestItems());
        engine::Resources::SetRoot(folder.Path());
        engine::Prefs::DeleteAll();
    }
    void TearDown() override
    {
        LevelData::Reset();
        // The root is set back here, before the fixture's temporary folder is destroyed.
        engine::Resources::SetRoot({});
        engine::Prefs::DeleteAll();
    }

    void WriteLevel(int file, const std::string& text)
    {
        // Level files are looked up as Levels/<number>.txt under the resource root. A failed
        // ASSERT in a helper marks the test as failed but returns from the helper alone, so the
        // calling test goes on.
        ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(folder / "Levels" / (std::to_string(file) + ".txt"), text));
    }

    // A file number whose goal total (its pet count) tells which file was loaded.
    void WriteLevelWithPets(int file, int pets)
    {
        std::string row;
        // Item 9 is a pet in the test table, while 1 and 2 are plain balls. With pets = 4 the grid
        // row is "1 2 9 9 9 9" and the goal total is 4.
        for (int i = 0; i < pets; ++i) row += "9 ";
        WriteLevel(file, Head + "1 2 " + row + "\n");
    }

    testing_support::TempFolder folder;
};

} // namespace

TEST_F(LevelDataTest, AFullLoadCommitsTheModelAndSetsTheGoalTotalToThePets)
{
    // Items 9 and 10 are both pets: three in the first row and one in the second make the goal
    // total of 4.
    const LevelParseResult result = LevelData::ProcessGameDataFromString(Head + "1 9 3 9 10\n0 9\n");
    ASSERT_TRUE(result) << result.problem;
    const LevelModel& model = LevelData::Current();
    EXPECT_EQ(model.maxCols, 11);
    EXPECT_EQ(model.maxRows, 70);
    EXPECT_EQ(LevelData::LimitAmount(), 30.0f);
    EXPECT_EQ(model.star2, 200);
    EXPECT_EQ(model.powerups, (std::array<int, 4>{1, 0, 0, 0}));
    // Colours are numbered in the order the grid first names them: item 1 is blue and item 3 is
    // red. The pets bring no further colour.
    EXPECT_EQ(model.colorsDict, (std::map<int, ItemColor>{{0, ItemColor::BLUE}, {1, ItemColor::RED}}));
    // Cell 12 is row 1, column 1 in a grid of 11 columns: 1 * 11 + 1.
    EXPECT_EQ(model.map[12], 9);
    EXPECT_TRUE(LevelData::IsTargetCubs());
    EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 4);
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
    // Three of four rescues are not enough; the fourth completes the goal.
    LevelData::AddTargetCount(3);
    EXPECT_FALSE(LevelData::CheckTargetComplete());
    LevelData::AddTargetCount(1);
    EXPECT_TRUE(LevelData::CheckTargetComplete());
}

TEST_F(LevelDataTest, ABrokenFileChangesNothingAndReportsItsLine)
{
    ASSERT_TRUE(LevelData::ProcessGameDataFromString(Head + "1 9 3\n"));
    // One rescue is counted first, so a failed load that restarted the goal would show up as a
    // count of 0.
    LevelData::AddTargetCount(1);
    const LevelModel before = LevelData::Current();
    const TargetManager* goal = LevelData::GetTargetManager();
    const std::string broken[] = {
        "MODE 2\nSTARS 5/6/7\nLIMIT 0/3\n2 2 2\n4 4 x\n",
        "MODE 0\nSTARS 5/6/7\n2 2 9\n",
        "STARS 5/6/7\nSIZE 12/70\n",
    };
    const int lines[] = {5, 1, 2};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(broken[i]);
        testing_support::LogCapture log;
        const LevelParseResult result = LevelData::ProcessGameDataFromString(broken[i], "Levels/9");
        EXPECT_FALSE(result);
        EXPECT_EQ(result.line, lines[i]);
        EXPECT_TRUE(log.HasError({"Levels/9:" + std::to_string(lines[i]) + ": "}));
        EXPECT_EQ(LevelData::Current(), before);
        // The same pointer is expected: the goal object itself must survive, not be replaced by an
        // equal one.
        EXPECT_EQ(LevelData::GetTargetManager(), goal);
        EXPECT_EQ(LevelData::GetTargetCount(), 1);
    }
}

TEST_F(LevelDataTest, ValuesAFileDoesNotSetKeepThoseOfTheLevelBefore)
{
    ASSERT_TRUE(LevelData::ProcessGameDataFromString(Head + "9\n"));
    // This text has neither SIZE nor STARS, so both carry over from the load before. The pets are
    // counted anew: the total is 2, not 1 + 2.
    ASSERT_TRUE(LevelData::ProcessGameDataFromString("MODE 2\nLIMIT 0/12\n9 9\n"));
    EXPECT_EQ(LevelData::Current().star1, 100);
    EXPECT_EQ(LevelData::Current().star3, 300);
    EXPECT_EQ(LevelData::Current().maxRows, 70);
    EXPECT_EQ(LevelData::LimitAmount(), 12.0f);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 2);
}

TEST_F(LevelDataTest, LevelsWithoutAGoalCounterCannotBeLoaded)
{
    struct Case {
        const char* mode;
        bool asksForCubs;
    };
    // All four modes are refused, but just 0 and 1 also log the request for cubs.
    const Case cases[] = {{"MODE 0\n", true}, {"MODE 1\n", true}, {"MODE 7\n", false}, {"MODE -2\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Starting each case from an empty state lets the checks below tell that the refusal
        // created no goal and left the model at its defaults.
        LevelData::Reset();
        LevelData::SetItems(testing_support::MakeLevelTestItems());
        testing_support::LogCapture log;
        const LevelParseResult result = LevelData::ProcessGameDataFromString(std::string(c.mode) + "SIZE 11/70\n9 1\n");
        EXPECT_FALSE(result);
        EXPECT_EQ(result.line, 1);
        EXPECT_NE(result.problem.find("only RescuePets (2) levels can be played"), std::string::npos) << result.problem;
        EXPECT_EQ(log.Contains("Please add some cubs to the level!"), c.asksForCubs);
        EXPECT_EQ(LevelData::GetTargetManager(), nullptr);
        EXPECT_EQ(LevelData::Current(), LevelModel());
    }
}

TEST_F(LevelDataTest, WithoutAModeLineTheKindCarriesOverButTheRescuesDoNot)
{
    testing_support::LogCapture log;
    // Right after the reset there is no earlier goal whose kind could be used, so a text without
    // MODE has to fail.
    LevelParseResult result = LevelData::ProcessGameDataFromString("SIZE 11/70\n9\n");
    EXPECT_FALSE(result);
    EXPECT_NE(result.problem.find("no MODE line"), std::string::npos);

    ASSERT_TRUE(LevelData::ProcessGameDataFromString(Head + "9 9 9\n"));
    // The old goal is completed on purpose. If its three rescues carried over, the new goal of two
    // pets would be complete at once.
    LevelData::AddTargetCount(3);
    result = LevelData::ProcessGameDataFromString("SIZE 11/70\n9 9 0 0\n");
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 2);
    EXPECT_FALSE(LevelData::CheckTargetComplete());
}

TEST_F(LevelDataTest, TheGridsColoursWinOverTheColourLimit)
{
    // The limit of 5 is overruled because the grid names colours itself: red from item 3, then
    // blue from item 1. Pet 9 is blue too and adds nothing.
    ASSERT_TRUE(LevelData::ProcessGameDataFromString("MODE 2\nSIZE 11/70\nCOLOR LIMIT 5\n3 1 3\n9 0 0\n"));
    EXPECT_EQ(LevelData::Current().colorsDict, (std::map<int, ItemColor>{{0, ItemColor::RED}, {1, ItemColor::BLUE}}));
}

TEST_F(LevelDataTest, AGridWithoutColoursDrawsThemFromTheColourLimit)
{
    struct Case {
        int limit;
        std::size_t count;
        bool warns;
    };
    // Yellow and red are always given, so a limit of 1 still yields two colours. Five is the most
    // that can be drawn; a limit of 9 therefore stops at five and logs a warning, but the load
    // succeeds.
    const Case cases[] = {{1, 2, false}, {2, 2, false}, {4, 4, false}, {5, 5, false}, {9, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        engine::Random::Seed(static_cast<std::uint64_t>(c.limit));
        testing_support::LogCapture log;
        // Random balls, a stone and a power-up name no colour; without pets the goal total is 0.
        const LevelParseResult result = LevelData::ProcessGameDataFromString(
            "MODE 2\nSIZE 11/70\nCOLOR LIMIT " + std::to_string(c.limit) + "\n7 7 8 11\n");
        ASSERT_TRUE(result) << result.problem;
        const std::map<int, ItemColor>& colours = LevelData::Current().colorsDict;
        ASSERT_EQ(colours.size(), c.count);
        EXPECT_EQ(colours.at(0), ItemColor::YELLOW);
        EXPECT_EQ(colours.at(1), ItemColor::RED);
        std::set<ItemColor> distinct;
        for (const auto& entry : colours) distinct.insert(entry.second);
        EXPECT_EQ(distinct.size(), c.count);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "cannot be met"), c.warns);
        EXPECT_TRUE(LevelData::CheckTargetComplete());  // no pets: complete from the start
    }
}

TEST_F(LevelDataTest, TheMovesNeverGoBelowZero)
{
    // Negative amounts are clamped to 0, and fractions such as 7.5 are kept as they are.
    LevelData::SetLimitAmount(-3.0f);
    EXPECT_EQ(LevelData::LimitAmount(), 0.0f);
    LevelData::SetLimitAmount(7.5f);
    EXPECT_EQ(LevelData::LimitAmount(), 7.5f);
}

TEST_F(LevelDataTest, LoadLevelPlaysTheOpenLevelAndCallsBackRowsFirst)
{
    WriteLevelWithPets(1, 1);
    WriteLevelWithPets(4, 4);
    struct Case {
        std::optional<int> openLevel;
        int pets;
    };
    // A missing entry and a stored 0 both lead to level 1; a stored 4 is taken as it stands. The
    // pet counts of the two files show which one was read.
    const Case cases[] = {{std::nullopt, 1}, {0, 1}, {4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openLevel.value_or(-1));
        engine::Prefs::DeleteAll();
        if (c.openLevel) engine::Prefs::SetInt(LevelData::OpenLevelKey, *c.openLevel);
        int rows = 0;
        int cols = 0;
        // Rows and columns differ (70 and 11), so swapped callback arguments would be noticed.
        EXPECT_TRUE(LevelData::LoadLevel([&](int r, int k) {
            rows = r;
            cols = k;
        }));
        EXPECT_EQ(rows, 70);
        EXPECT_EQ(cols, 11);
        EXPECT_EQ(LevelData::GetTotalTargetCount(), c.pets);
        EXPECT_EQ(LevelData::OpenLevel(), c.openLevel.value_or(0) == 0 ? 1 : *c.openLevel);
    }
}

TEST_F(LevelDataTest, AFailedLoadNeverCallsBack)
{
    testing_support::LogCapture log;
    engine::Prefs::SetInt(LevelData::OpenLevelKey, 3);
    bool called = false;
    EXPECT_FALSE(LevelData::LoadLevel([&](int, int) { called = true; }));
    WriteLevel(3, Head + "9 x\n");
    EXPECT_FALSE(LevelData::LoadLevel([&](int, int) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.HasError({"Levels/3", "missing"}));
    EXPECT_TRUE(log.HasError({"Levels/3:7: "}));
}

TEST_F(LevelDataTest, LevelsBeyondTheAuthoredOnesReplayTheStageListsFiles)
{
    // Entries not under test name file 20, which is never written, so a wrong list index fails
    // with a missing file instead of passing by chance.
    std::vector<int> files(StageList::Length, 20);
    files[211] = 33;
    files[0] = 180;
    LevelData::SetStageList(StageList(files));
    WriteLevelWithPets(210, 2);
    WriteLevelWithPets(33, 3);
    WriteLevelWithPets(180, 5);
    struct Case {
        int level;
        int pets;
    };
    // Level 210 still plays its own file, while 211 takes entry 211 of the list. The list wraps
    // round: 751 is 540 levels further on and lands on entry 211 again, and 540 lands on entry 0,
    // which names file 180.
    const Case cases[] = {{210, 2}, {211, 3}, {751, 3}, {540, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelParseResult result = LevelData::LoadDataFromLocal(c.level);
        ASSERT_TRUE(result) << result.problem;
        EXPECT_EQ(LevelData::GetTotalTargetCount(), c.pets);
    }
}

TEST_F(LevelDataTest, ALevelWithNoFileFails)
{
    testing_support::LogCapture log;
    struct Case {
        int level;
        const char* problem;
    };
    // Level numbers start at 1. Level 5 would have a file of its own, which was not written, while
    // 211 needs the stage list, and none has been set.
    const Case cases[] = {{0, "not a level number"}, {-4, "not a level number"}, {5, "the level file is missing"},
                          {211, "no stage list entry names its file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelParseResult result = LevelData::LoadDataFromLocal(c.level);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.problem, c.problem);
    }
    // The calls built on the load pass the failure on, one as false and the other as an empty
    // optional.
    EXPECT_FALSE(LevelData::LoadLevel(5));
    EXPECT_FALSE(LevelData::GetTargetOnLevel(5));
}

TEST_F(LevelDataTest, TheGoalKindOfALevelComesFromItsModeLinesAlone)
{
    testing_support::LogCapture log;
    // The last MODE line decides, so this file gives mode 0, Top. Its malformed SIZE line does no
    // harm, because a goal-only read skips everything but MODE lines.
    WriteLevel(2, "MODE 2\nMODE 0\nSIZE nonsense\n");
    WriteLevel(3, "MODE 2\n9 9\n");
    WriteLevel(4, "MODE x\n");
    ASSERT_TRUE(LevelData::ProcessGameDataFromString(Head + "3 1\n"));
    EXPECT_EQ(LevelData::GetTargetOnLevel(2), TargetType::Top);
    EXPECT_TRUE(log.HasError({"Please add some cubs to the level!"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "读取关卡"));
    // The goal-only read has a side effect: it empties the colour table that the load above had
    // filled with red and blue. The colours are gone until the next full load.
    EXPECT_TRUE(LevelData::Current().colorsDict.empty());
    EXPECT_EQ(LevelData::GetTargetOnLevel(3), TargetType::RescuePets);
    EXPECT_FALSE(LevelData::LoadLevel(4));
    // The failed load of level 4 leaves the goal kind at RescuePets.
    EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
}

TEST_F(LevelDataTest, TheItemTableIsLoadedFromItsResourceWhenNoneWasSet)
{
    // Reset drops the table that SetUp supplied, and the temporary folder holds none yet, so the
    // first load must fail.
    LevelData::Reset();
    testing_support::LogCapture log;
    EXPECT_FALSE(LevelData::ProcessGameDataFromString(Head + "9\n"));
    EXPECT_TRUE(log.HasError({"no item table"}));
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(folder / "LevelEditorBase.json",
                                                  R"({"items": [{"color": 7, "itemType": 3}, {"color": 3, "itemType": 2}]})"));
    // The failed lookup is not remembered: once the file exists, the next load finds it. Entry 1
    // of this table is a pet, so "1 1" gives a total of 2.
    const LevelParseResult result = LevelData::ProcessGameDataFromString(Head + "1 1\n");
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(LevelData::Items().Count(), 2);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 2);
}

TEST_F(LevelDataTest, EveryBuiltInLevelLoads)
{
    engine::Resources::SetRoot({});
    // The fixture's small table has to go as well, so that the built-in levels are checked against
    // the built-in item table.
    LevelData::Reset();
    for (int level = 1; level <= StageList::AuthoredLevels; ++level) {
        SCOPED_TRACE(level);
        const LevelParseResult result = LevelData::LoadDataFromLocal(level);
        ASSERT_TRUE(result) << result.problem;
        EXPECT_EQ(LevelData::Current().maxCols, 11);
        EXPECT_EQ(LevelData::Current().maxRows, 70);
        // A level without pets would count as complete from the start.
        EXPECT_GT(LevelData::GetTotalTargetCount(), 0);
        EXPECT_FALSE(LevelData::Current().colorsDict.empty());
    }
}
