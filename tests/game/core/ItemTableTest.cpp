/*
 * Checks how the item table is read from JSON, what it refuses and how its entries are found. Load
 * takes a named resource and FromJsonText takes the text itself with a name for error messages;
 * both return an empty optional on failure and log the reason. Entry 0 has a special role: it must
 * exist and must not be a Simple kind. The resource root is shared by the whole process, so the
 * fixture sets it back to the built-in resources around each test.
 */
#include "game/core/ItemTable.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "engine/files/FileUtil.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ItemTableTest : public testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot({}); }
    // The missing-resource test points the root at a temporary folder that is gone when the test
    // ends, so the root must not stay there.
    void TearDown() override { engine::Resources::SetRoot({}); }
};

// All three properties must match in the same entry. As powerUp defaults to NONE, a query without
// it does not accept an entry that carries a power-up.
bool Has(const ItemTable& table, ItemTypes type, ItemColor color, Powerups powerUp = Powerups::NONE)
{
    return table
        .FirstIndexWhere([&](const ItemKind& kind) { return kind.itemType == type && kind.color == color && kind.powerUp == powerUp; })
        .has_value();
}

} // namespace

TEST_F(ItemTableTest, TheBuiltInTableHoldsEveryKindTheLevelsUse)
{
    const std::optional<ItemTable> table = ItemTable::Load();
    ASSERT_TRUE(table);
    ASSERT_FALSE(table->Empty());
    // Map cells that a level leaves unset hold index 0, so a Simple ball must not stand at this
    // entry.
    EXPECT_NE(table->At(0)->itemType, ItemTypes::Simple);
    for (const ItemColor color : {ItemColor::BLUE, ItemColor::GREEN, ItemColor::RED, ItemColor::VIOLET, ItemColor::YELLOW, ItemColor::ORANGE}) {
        SCOPED_TRACE(static_cast<int>(color));
        const ItemKind* simple = table->SimpleKindOf(color);
        ASSERT_NE(simple, nullptr);
        EXPECT_NE(simple, table->At(0));
        EXPECT_TRUE(Has(*table, ItemTypes::Cub, color));
    }
    EXPECT_TRUE(Has(*table, ItemTypes::Simple, ItemColor::random));
    EXPECT_TRUE(Has(*table, ItemTypes::Simple, ItemColor::Unbreakable));
    for (const Powerups powerUp : {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE}) {
        SCOPED_TRACE(static_cast<int>(powerUp));
        // The colour is left open here, which Has cannot do because it compares all three
        // properties.
        EXPECT_TRUE(table->FirstIndexWhere([&](const ItemKind& kind) { return kind.itemType == ItemTypes::Extra && kind.powerUp == powerUp; }));
    }
    // Every breakable opens into another entry of the table.
    int breakables = 0;
    for (const ItemKind& kind : table->Items()) {
        if (kind.itemType != ItemTypes::Breakable) continue;
        ++breakables;
        EXPECT_NE(kind.GetNextBallAfterDestroy(*table), nullptr) << kind.sprite;
        // Index 0 would resolve to a valid pointer as well, so the check for null alone would not
        // notice a breakable that opens into entry 0.
        EXPECT_GT(kind.appearBallAfterDestroyNum, 0) << kind.sprite;
    }
    // Without this count the loop would pass on a table that has no breakables at all.
    EXPECT_GT(breakables, 0);
}

TEST_F(ItemTableTest, ReadsEveryFieldAndDefaultsTheOptionalOnes)
{
    // The first entry gives just the two required fields and so shows the defaults; the second
    // sets the optional ones too, plus an unknown key that must be ignored. Enum fields are stored
    // as integers: in the second entry, color 7 reads as random, itemType 4 as Breakable, powerUp
    // 2 as GROW and applyingTemplate 2 as Behind.
    const std::optional<ItemTable> table = ItemTable::FromJsonText(
        R"({"items": [
            {"color": 7, "itemType": 3},
            {"sprite": "ice", "color": 7, "itemType": 4, "powerUp": 2, "template": "Prefabs/Ice", "applyingTemplate": 2,
             "onDestroyEffect": "Effects/Crack", "appearBallAfterDestroyNum": 0, "score": 25, "unknown": true}
        ]})",
        "test");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Count(), 2);
    const ItemKind& empty = *table->At(0);
    EXPECT_EQ(empty.score, 10);
    EXPECT_EQ(empty.powerUp, Powerups::NONE);
    EXPECT_EQ(empty.applyingTemplate, ApplyingTemplateTypes::Replace);
    EXPECT_EQ(empty.sprite, "");
    const ItemKind& ice = *table->At(1);
    EXPECT_EQ(ice.sprite, "ice");
    EXPECT_EQ(ice.color, ItemColor::random);
    EXPECT_EQ(ice.itemType, ItemTypes::Breakable);
    EXPECT_EQ(ice.powerUp, Powerups::GROW);
    EXPECT_EQ(ice.template_, "Prefabs/Ice");
    EXPECT_EQ(ice.applyingTemplate, ApplyingTemplateTypes::Behind);
    EXPECT_EQ(ice.onDestroyEffect, "Effects/Crack");
    EXPECT_EQ(ice.score, 25);
}

TEST_F(ItemTableTest, RefusesATableTheGameCouldMisread)
{
    struct Case {
        const char* json;
        const char* fragment;
    };
    // The cases go from the document as a whole, through the rules for entry 0, to single fields.
    // Colours run from 1 to 8, so both 0 and 9 are refused. An appearBallAfterDestroyNum of 1
    // fails because its table has one entry, which leaves 0 as the sole valid index. Numeric
    // fields take neither fractions nor values too large for an int.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "not an object"},
        {R"({"items": {}})", "no \"items\" array"},
        {R"({"items": []})", "entry 0 must exist"},
        {R"({"items": [{"color": 1, "itemType": 0}]})", "items[0] is a Simple kind"},
        {R"({"items": [{"color": 7, "itemType": 3}, 5]})", "items[1]: expected an object"},
        {R"({"items": [{"itemType": 3}]})", "items[0].color: is missing"},
        {R"({"items": [{"color": 0, "itemType": 3}]})", "items[0].color: expected a number from 1 to 8"},
        {R"({"items": [{"color": 9, "itemType": 3}]})", "items[0].color"},
        {R"({"items": [{"color": 7, "itemType": 5}]})", "items[0].itemType"},
        {R"({"items": [{"color": 7, "itemType": 3, "powerUp": 5}]})", "items[0].powerUp"},
        {R"({"items": [{"color": 7, "itemType": 3, "applyingTemplate": 3}]})", "items[0].applyingTemplate"},
        {R"({"items": [{"color": 7, "itemType": 3, "appearBallAfterDestroyNum": 1}]})", "items[0].appearBallAfterDestroyNum"},
        {R"({"items": [{"color": "red", "itemType": 3}]})", "items[0].color: expected an integer"},
        {R"({"items": [{"color": 7, "itemType": 3, "sprite": 4}]})", "items[0].sprite: expected a string"},
        {R"({"items": [{"color": 7, "itemType": 3, "score": 1.5}]})", "items[0].score: expected an integer"},
        {R"({"items": [{"color": 7, "itemType": 3, "score": 99999999999}]})", "items[0].score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps the messages of an earlier one from satisfying the
        // check.
        testing_support::LogCapture log;
        EXPECT_FALSE(ItemTable::FromJsonText(c.json, "test"));
        // The message must contain the source name as well as the fragment, so that a reader of
        // the log can tell which table was refused.
        EXPECT_TRUE(log.HasError({"test", c.fragment})) << testing::PrintToString(log.Messages());
    }
}

TEST_F(ItemTableTest, LooksUpEntriesAndTheSimpleKindOfAColour)
{
    // All four entries are red, but the first two are not Simple. The lookup must pass over them
    // and return the first Simple entry, "a", rather than the later "b".
    const std::optional<ItemTable> table = ItemTable::FromJsonText(
        R"({"items": [{"color": 3, "itemType": 3}, {"color": 3, "itemType": 2}, {"sprite": "a", "color": 3, "itemType": 0},
                      {"sprite": "b", "color": 3, "itemType": 0}]})",
        "test");
    ASSERT_TRUE(table);
    // With four entries the valid indexes are 0 to 3; -1 and 4 probe both sides.
    EXPECT_EQ(table->At(-1), nullptr);
    EXPECT_EQ(table->At(4), nullptr);
    ASSERT_NE(table->SimpleKindOf(ItemColor::RED), nullptr);
    EXPECT_EQ(table->SimpleKindOf(ItemColor::RED)->sprite, "a");
    EXPECT_EQ(table->SimpleKindOf(ItemColor::BLUE), nullptr);
}

TEST_F(ItemTableTest, AMissingResourceIsAFailure)
{
    const testing_support::TempFolder folder;
    engine::Resources::SetRoot(folder.Path());
    testing_support::LogCapture log;
    // Called without a name, Load looks for LevelEditorBase, which the empty folder does not have.
    EXPECT_FALSE(ItemTable::Load());
    EXPECT_TRUE(log.HasError({"LevelEditorBase", "missing"}));
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(folder / "Other.json", R"({"items": [{"color": 7, "itemType": 3}]})"));
    // The resource name is given without its .json extension.
    EXPECT_TRUE(ItemTable::Load("Other"));
}
