/*
 * Checks the values that both constructors of an item kind leave behind, and how the index in
 * appearBallAfterDestroyNum is resolved against an item table.
 */
#include "game/core/ItemKind.h"

#include "game/core/ItemTable.h"

#include "tests/support/LevelTestItems.h"

#include <gtest/gtest.h>

TEST(ItemKindTest, BothConstructorsGiveTenPoints)
{
    const ItemKind plain;
    const ItemKind red("ball_red", ItemColor::RED, ItemTypes::Simple);
    EXPECT_EQ(plain.score, 10);
    EXPECT_EQ(red.score, 10);
    EXPECT_EQ(red.sprite, "ball_red");
    EXPECT_EQ(red.color, ItemColor::RED);
    EXPECT_EQ(red.itemType, ItemTypes::Simple);
    EXPECT_EQ(red.powerUp, Powerups::NONE);
    EXPECT_EQ(red.appearBallAfterDestroyNum, 0);
}

TEST(ItemKindTest, NextBallAfterDestroyIsTheTableEntryAtItsIndex)
{
    const ItemTable items = testing_support::MakeLevelTestItems();
    struct Case {
        int next;
        const ItemKind* expected;
    };
    // The test table has 14 entries, so 0 to 13 are valid; -1 and 14 lie just outside and must
    // give null.
    const Case cases[] = {
        {12, items.At(12)},
        {7, items.At(7)},
        {0, items.At(0)},
        {-1, nullptr},
        {items.Count(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        ItemKind kind("ice", ItemColor::random, ItemTypes::Breakable);
        kind.appearBallAfterDestroyNum = c.next;
        // Comparing pointers shows that the result is the table's own entry, not a copy.
        EXPECT_EQ(kind.GetNextBallAfterDestroy(items), c.expected);
    }
}
