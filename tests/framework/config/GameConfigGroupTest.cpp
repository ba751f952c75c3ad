/*
 * Checks how one entry is picked from a group of game configurations, and how the group is read
 * and summarised. Selection goes in three stages: a matching label, then a draw against the
 * running sum of the ratios, then the first entry. MakeGroup() builds small groups, and IndexOf()
 * turns the returned pointer back into a position so that entries with equal labels can be told
 * apart. The random source is shared by the process, so the test that uses it seeds it before each
 * measurement.
 */
#include "framework/config/GameConfigGroup.h"

#include "framework/config/GameConfig.h"

#include "engine/core/Random.h"
#include "engine/json/JsonReader.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NewLogic::Config::GameConfig;
using VeskGames::Config::GameConfigGroup;

namespace {

struct Entry {
    const char* label;
    int ratio;
};

// Fields other than the label and the ratio stay at their defaults, which is why the summaries
// below show no ad sources and no red packets.
GameConfigGroup<GameConfig> MakeGroup(const std::vector<Entry>& entries)
{
    GameConfigGroup<GameConfig> group;
    for (const Entry& entry : entries) {
        GameConfig config;
        config.userLabel = entry.label;
        config.labelRatio = entry.ratio;
        group.configs.push_back(config);
    }
    return group;
}

// The position of the chosen entry in the group; -1 for none.
int IndexOf(const GameConfigGroup<GameConfig>& group, const GameConfig* chosen)
{
    for (std::size_t i = 0; i < group.configs.size(); ++i) {
        // Compares addresses, not contents, so the pointer must come from this very group and not
        // from a copy.
        if (&group.configs[i] == chosen) return static_cast<int>(i);
    }
    return -1;
}

} // namespace

TEST(GameConfigGroupTest, ChoosesByLabelThenByDrawThenTheFirst)
{
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        const char* label;
        int draw;
        int expected;
    };
    // A draw picks the first entry whose running sum of ratios exceeds it. With 30 and 70 the sums
    // are 30 and 100, so 29 picks the first and 30 the second. With 10 and 20 the sums end at 30,
    // a draw of 30 exceeds nothing, and the first entry is used. A ratio of 0 never raises the
    // sum, so a draw cannot land on it.
    const Case cases[] = {
        {"stored label wins over the draw", {{"UserA", 30}, {"UserB", 70}}, "UserB", 0, 1},
        {"first of two equal labels", {{"UserA", 50}, {"UserB", 25}, {"UserB", 25}}, "UserB", 0, 1},
        {"labels are case-sensitive", {{"UserA", 30}, {"usera", 70}}, "usera", 0, 1},
        {"draw below the first ratio", {{"UserA", 30}, {"UserB", 70}}, "", 29, 0},
        {"draw at the first ratio", {{"UserA", 30}, {"UserB", 70}}, "Gone", 30, 1},
        {"draw at the top", {{"UserA", 30}, {"UserB", 70}}, "Gone", 99, 1},
        {"zero ratios leave the first", {{"UserA", 0}, {"UserB", 0}}, "Gone", 0, 0},
        {"ratios short of the draw leave the first", {{"UserA", 10}, {"UserB", 20}}, "", 30, 0},
        {"a zero ratio is skipped", {{"UserA", 0}, {"UserB", 100}}, "", 0, 1},
        {"a lone entry", {{"UserA", 100}}, "UserB", 64, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameConfigGroup<GameConfig> group = MakeGroup(c.entries);
        EXPECT_EQ(IndexOf(group, group.GetConfigByLabel(c.label, c.draw)), c.expected);
    }
}

TEST(GameConfigGroupTest, DrawsFromTheRandomSourceOnlyWhenNoLabelMatches)
{
    const GameConfigGroup<GameConfig> group = MakeGroup({{"UserA", 30}, {"UserB", 70}});
    // Records the first number this seed yields. Seeding with 42 again rewinds the sequence, so
    // later calls can be compared with it.
    engine::Random::Seed(42);
    const int firstDraw = engine::Random::Range(0, 100);

    engine::Random::Seed(42);
    EXPECT_EQ(IndexOf(group, group.GetConfigByLabel("UserA")), 0);
    // If the lookup had used up a number, this call would return the second of the sequence
    // instead of the first.
    EXPECT_EQ(engine::Random::Range(0, 100), firstDraw) << "a matching label draws nothing";

    engine::Random::Seed(42);
    const int drawn = IndexOf(group, group.GetConfigByLabel("Gone"));
    // Passing the recorded number by hand must choose the same entry, which shows that the version
    // without a draw takes one from the range 0 to 99.
    EXPECT_EQ(drawn, IndexOf(group, group.GetConfigByLabel("Gone", firstDraw)));
}

TEST(GameConfigGroupTest, AnEmptyGroupChoosesNothing)
{
    const GameConfigGroup<GameConfig> group;
    // There is no first entry to fall back on, so callers must be ready for a null pointer, with
    // or without a given draw.
    EXPECT_EQ(group.GetConfigByLabel("UserA"), nullptr);
    EXPECT_EQ(group.GetConfigByLabel("UserA", 0), nullptr);
}

TEST(GameConfigGroupTest, ReadsTheDocumentWithItsDefaults)
{
    struct Case {
        const char* text;
        std::size_t entries;
        bool enableConfigLoader;
        float configLoaderTimeout;
    };
    // Missing fields and fields of the wrong type both end at the defaults: "none" is no list and
    // leaves zero entries, and "soon" leaves 3.0. Neither makes the whole read fail.
    const Case cases[] = {
        {R"({"configs": [{"userLabel": "UserA"}]})", 1, false, 3.0f},
        {R"({"configs": [{}, {}], "enableConfigLoader": true, "configLoaderTimeout": 1.5})", 2, true, 1.5f},
        {R"({"configs": "none", "configLoaderTimeout": "soon"})", 0, false, 3.0f},
        {"{}", 0, false, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing_support::LogCapture log;
        const auto group = engine::FromJsonText<GameConfigGroup<GameConfig>>(c.text, "GameConfig");
        ASSERT_TRUE(group);
        EXPECT_EQ(group->configs.size(), c.entries);
        EXPECT_EQ(group->enableConfigLoader, c.enableConfigLoader);
        // Exact comparison of floats works here because 1.5 and 3.0 have exact binary forms.
        EXPECT_EQ(group->configLoaderTimeout, c.configLoaderTimeout);
    }
}

TEST(GameConfigGroupTest, LogSummaryListsTheEntries)
{
    // Entries are joined by "; " in group order, and an empty group leaves the count alone,
    // without a colon.
    EXPECT_EQ(MakeGroup({{"UserA", 50}, {"UserB", 50}}).LogSummary(),
              "2 configs: UserA (ratio 50), 0 ad sources, red packets absent; "
              "UserB (ratio 50), 0 ad sources, red packets absent");
    EXPECT_EQ(MakeGroup({}).LogSummary(), "0 configs");
}
