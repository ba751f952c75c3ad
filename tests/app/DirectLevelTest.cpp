/*
 * Checks that asking for a level directly stores it under the open-level key only when its file
 * loads. The fixture builds a small resource root with one good level and one broken one, and the
 * test calls the check for both and for a level with no file. LevelData, the resource root and the
 * log switch are global, so the fixture sets them up before each test and puts them back
 * afterwards.
 */
#include "app/DirectLevel.h"

#include "game/core/LevelData.h"

#include "tests/support/EconomyStore.h"
#include "tests/support/LevelTestItems.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtil.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DirectLevelTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        LevelData::Reset();
        LevelData::SetItems(testing_support::MakeLevelTestItems());
        engine::Resources::SetRoot(folder.Path());
        // A failed write here ends SetUp, and gtest then skips the test body instead of blaming
        // the level check.
        ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(
            folder.Path() / "Levels" / "1.txt",
            "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n2 2 2 2 2 2 2 2 2 2 2\n"));
        // The bad size stands on the second line, which is why the problem text is expected to
        // contain "Levels/2:2".
        ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(folder.Path() / "Levels" / "2.txt", "MODE 2\nSIZE eleven/70\n"));
    }
    void TearDown() override
    {
        LevelData::Reset();
        engine::Resources::SetRoot({});
        engine::Log::SetStderrEnabled(true);
    }

    testing_support::TempFolder folder;
    testing_support::EconomyStore store;
};

} // namespace

TEST_F(DirectLevelTest, OnlyAPlayableLevelBecomesTheLevelToOpen)
{
    struct Case {
        int level;
        const char* problemHas;  // "" when the level can be played
    };
    const Case cases[] = {
        {1, ""},
        {2, "Levels/2:2"},            // a broken line is named
        {3, "the level file is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // 9 is none of the levels tried, so finding it afterwards proves that a refused level left
        // the key alone.
        engine::Prefs::SetInt(LevelData::OpenLevelKey, 9);
        const std::string problem = DirectLevel::Check(c.level);
        if (std::string(c.problemHas).empty()) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(engine::Prefs::GetInt(LevelData::OpenLevelKey), c.level);
            continue;
        }
        EXPECT_NE(problem.find(c.problemHas), std::string::npos) << problem;
        EXPECT_NE(problem.find("opening the map"), std::string::npos) << problem;
        EXPECT_EQ(engine::Prefs::GetInt(LevelData::OpenLevelKey), 9);
    }
}
