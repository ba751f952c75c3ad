/*
 * Checks the table that maps sorting layer names to ids, where an id is the name's place from back
 * to front. Find reports an unknown name as nullopt, while IdOf warns and falls back to "Default".
 * Define swaps the whole table or, on bad input, changes nothing.
 */
#include "engine/draw/SortingLayers.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SortingLayers;

class SortingLayersTest : public testing::Test {
protected:
    // The table is static and outlives each test, so a test that defines its own must not leave it
    // to the next.
    void TearDown() override { SortingLayers::Reset(); }
};

TEST_F(SortingLayersTest, NamesMapToTheirPlaceBackToFront)
{
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {{"Default", 0}, {"Ball", 1}, {"Effect", 2}, {"UI", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SortingLayers::Find(c.name), c.id);
        EXPECT_EQ(SortingLayers::IdOf(c.name), c.id);
        EXPECT_EQ(SortingLayers::NameOf(c.id), c.name);
    }
    EXPECT_EQ(SortingLayers::Find("ball"), std::nullopt);  // names are exact
    EXPECT_EQ(SortingLayers::NameOf(-1), "");
    EXPECT_EQ(SortingLayers::NameOf(4), "");
}

TEST_F(SortingLayersTest, TheGameDefinesItsOwnTable)
{
    ASSERT_TRUE(SortingLayers::Define({"Background", "Default", "Ball", "New Layer 1", "UI"}));
    EXPECT_EQ(SortingLayers::IdOf("Background"), 0);
    EXPECT_EQ(SortingLayers::IdOf("New Layer 1"), 3);
    EXPECT_EQ(SortingLayers::Find("Effect"), std::nullopt);

    const testing_support::LogCapture log;
    // The fallback goes by name, not to id 0: here "Default" is second, and id 0 would be
    // "Background".
    EXPECT_EQ(SortingLayers::IdOf("Effect"), 1);  // unknown: "Default"
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"Effect"}));
}

TEST_F(SortingLayersTest, BrokenTablesAreRefusedAndTheOldOneKept)
{
    const testing_support::LogCapture log;
    struct Case {
        const char* name;
        std::vector<std::string> names;
    };
    const Case cases[] = {{"empty", {}}, {"twice", {"Default", "Ball", "Default"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(SortingLayers::Define(c.names));
        // Holds after each row, so a refused table leaves no partial change.
        EXPECT_EQ(SortingLayers::Names(), SortingLayers::DefaultNames());
    }
    EXPECT_TRUE(log.HasError({"at least one layer"}));
    EXPECT_TRUE(log.HasError({"twice"}));
}

} // namespace
