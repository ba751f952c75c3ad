/*
 * Checks a generic data table that accepts elements of one type and clones itself. Adding creates
 * the list on first use, and cloning makes a new table of the concrete type and fills it element
 * by element, through the element's own Clone where it has one and by plain copy otherwise.
 */
#include "framework/utils/DataJsonBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Item {
    int value = 0;
    bool isClone = false;
    // Sets the flag, which an ordinary copy would leave as it was, so a test can see which route
    // an element took.
    Item Clone() const { return {value, true}; }
};

class ItemTable : public DataJsonBase<Item> {
protected:
    // Clone gets its new table from here, which is how the copy keeps the derived type.
    std::unique_ptr<DataJsonBase> NewInstance() const override { return std::make_unique<ItemTable>(); }
};

TEST(DataJsonBaseTest, AddDataTakesOnlyElementsOfItsType)
{
    DataJsonBase<Item> table;
    EXPECT_FALSE(table.Data.has_value());

    table.AddData(42);
    table.AddData(std::string("item"));
    // Rejected elements must not create the list either; it stays absent rather than empty.
    EXPECT_FALSE(table.Data.has_value());

    table.AddData(Item{7});
    table.AddData(Item{8});
    ASSERT_TRUE(table.Data.has_value());
    ASSERT_EQ(table.Data->size(), 2u);
    EXPECT_EQ((*table.Data)[0].value, 7);
    EXPECT_EQ((*table.Data)[1].value, 8);
}

TEST(DataJsonBaseTest, CloneOfAMissingOrEmptyListIsNull)
{
    ItemTable table;
    EXPECT_EQ(table.Clone(), nullptr);

    table.Data.emplace();
    EXPECT_EQ(table.Clone(), nullptr);
}

TEST(DataJsonBaseTest, CloneKeepsTheConcreteTypeAndClonesEachElementInOrder)
{
    ItemTable table;
    table.AddData(Item{1});
    table.AddData(Item{2});

    const std::unique_ptr<DataJsonBase<Item>> copy = table.Clone();

    ASSERT_NE(dynamic_cast<ItemTable*>(copy.get()), nullptr);
    ASSERT_EQ(copy->Data->size(), 2u);
    EXPECT_EQ((*copy->Data)[0].value, 1);
    EXPECT_EQ((*copy->Data)[1].value, 2);
    EXPECT_TRUE((*copy->Data)[0].isClone);
    EXPECT_FALSE((*table.Data)[0].isClone);
}

TEST(DataJsonBaseTest, ElementsWithoutCloneAreCopied)
{
    DataJsonBase<std::string> table;
    table.AddData(std::string("a"));

    const auto copy = table.Clone();
    (*copy->Data)[0] = "changed";

    // A change to the copy must not reach the original's element.
    EXPECT_EQ((*table.Data)[0], "a");
}

} // namespace
