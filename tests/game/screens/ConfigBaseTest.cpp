/*
 * Checks a static lookup table that keeps the first value given for a key and answers a missing
 * key with an empty optional, logging a warning in both cases. The table belongs to the pair of
 * key and value types, not to one test, so Blue is never added to the string table here.
 */
#include "game/screens/ConfigBase.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A key type of this test alone, so no other test shares its table.
enum class ColourKey { Red, Green, Blue };

class ColourTable : public Zelvor2::FrameWorks::ConfigBase<ColourKey, std::string> {};

TEST(ConfigBaseTest, TheFirstValueOfAKeyStaysAndAMissingKeyReadsEmpty)
{
    testing_support::LogCapture log;
    ColourTable::AddData(ColourKey::Red, "ff0000");
    ColourTable::AddData(ColourKey::Red, "00ffff");
    ColourTable::AddData(ColourKey::Green, "00ff00");
    EXPECT_EQ(ColourTable::GetData(ColourKey::Red), std::optional<std::string>("ff0000"));
    EXPECT_EQ(ColourTable::GetData(ColourKey::Green), std::optional<std::string>("00ff00"));
    EXPECT_EQ(ColourTable::GetData(ColourKey::Blue), std::nullopt);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), (std::vector<std::string>{"It has existed", "not find key"}));
}

TEST(ConfigBaseTest, EachPairOfTypesHasItsOwnTable)
{
    class NumberTable : public Zelvor2::FrameWorks::ConfigBase<ColourKey, int> {};
    testing_support::LogCapture log;
    NumberTable::AddData(ColourKey::Blue, 3);
    EXPECT_EQ(NumberTable::GetData(ColourKey::Blue), std::optional<int>(3));
    // Blue went into the int table only; a table shared by both value types would answer true.
    EXPECT_FALSE(ColourTable::HasData(ColourKey::Blue));
}

} // namespace
