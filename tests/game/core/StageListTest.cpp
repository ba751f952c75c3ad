/*
 * Checks the list of level file numbers: how it is drawn, written to text, read back and used to
 * find the file for a level.
 */
#include "game/core/StageList.h"

#include "tests/support/LogCapture.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

// The same seed must give the same list. The seed also has to be one whose draws hit both 20 and
// 180, since a list drawn from 161 possible values can miss either end.
TEST(StageListTest, DrawsFileNumbersFromTwentyToOneHundredEighty)
{
    engine::Random::Seed(99);
    const StageList first = StageList::Draw();
    engine::Random::Seed(99);
    const StageList again = StageList::Draw();
    ASSERT_EQ(first.Files().size(), static_cast<std::size_t>(StageList::Length));
    EXPECT_EQ(first.Files(), again.Files());
    EXPECT_TRUE(std::all_of(first.Files().begin(), first.Files().end(), [](int file) { return file >= 20 && file <= 180; }));
    // Both ends can be drawn.
    EXPECT_NE(std::find(first.Files().begin(), first.Files().end(), 20), first.Files().end());
    EXPECT_NE(std::find(first.Files().begin(), first.Files().end(), 180), first.Files().end());
}

TEST(StageListTest, TheStoredTextGivesEachNumberFollowedByAComma)
{
    const StageList list(std::vector<int>{20, 180, 33});
    EXPECT_EQ(list.ToText(), "20,180,33,");
    const std::optional<StageList> read = StageList::FromText(list.ToText());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Files(), list.Files());
    engine::Random::Seed(5);
    const StageList drawn = StageList::Draw();
    ASSERT_TRUE(StageList::FromText(drawn.ToText()));
    EXPECT_EQ(StageList::FromText(drawn.ToText())->Files(), drawn.Files());
    EXPECT_TRUE(StageList::FromText("")->Empty());
}

// The final comma is required, so "20,21" fails, as do an empty entry, a leading space, a number
// outside the valid range and one too large for an int. The empty text is accepted as an empty
// list.
TEST(StageListTest, RefusesAStoredTextThatIsNotAListOfLevelFiles)
{
    const char* texts[] = {"-1", "20,21", "20,,21,", "a,", " 20,", "0,", "211,", "20,99999999999,"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        testing_support::LogCapture log;
        EXPECT_FALSE(StageList::FromText(text));
        EXPECT_TRUE(log.HasError({"stage list"}));
    }
}

// Levels 1 to 210 are their own file number. From 211 on, the index is the level modulo 540: 751
// gives 211 and so file 57, 540 gives 0 and so file 100.
TEST(StageListTest, MapsLevelsToFileNumbers)
{
    std::vector<int> files(StageList::Length, 20);
    files[0] = 100;
    files[211] = 57;
    files[539] = 180;
    const StageList list(files);
    struct Case {
        int level;
        std::optional<int> file;
    };
    const Case cases[] = {{1, 1}, {210, 210}, {211, 57}, {751, 57}, {539, 180}, {540, 100}, {0, std::nullopt}, {-5, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(list.FileNumberOf(c.level), c.file);
    }
    EXPECT_EQ(StageList().FileNumberOf(210), 210);
    EXPECT_EQ(StageList().FileNumberOf(211), std::nullopt);
    // The modulus stays 540 even for a short list: 1080 gives index 0, but 1081 gives index 1,
    // past the end, and so no file.
    EXPECT_EQ(StageList(std::vector<int>{5}).FileNumberOf(1080), 5);
    EXPECT_EQ(StageList(std::vector<int>{5}).FileNumberOf(1081), std::nullopt);
}
