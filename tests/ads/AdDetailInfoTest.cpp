/*
 * Checks the JSON text an ad record produces, both as logged by DebugPrint and as returned by
 * ToJsonText. The format is written as the enum's number: 1 for REWARDED, 2 for BANNER.
 */
#include "ads/AdDetailInfo.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AdDetailInfoTest, DebugPrintLogsTheRecordAsJsonInConstructorOrder)
{
    testing_support::LogCapture log;
    const VeskGames::ad::AdDetailInfo info("unit-1", VeskGames::ad::AdType::REWARDED, "AppLovin", "pl-7", "getGold",
                                           "cr-9", 0.0125, "exact");

    info.DebugPrint();

    EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                  "AdDetailInfo:{\"AdUnitIdentifier\":\"unit-1\",\"AdFormat\":1,\"NetworkName\":\"AppLovin\","
                                  "\"NetworkPlacement\":\"pl-7\",\"Placement\":\"getGold\",\"CreativeIdentifier\":\"cr-9\","
                                  "\"Revenue\":0.0125,\"RevenuePrecision\":\"exact\"}"});
}

TEST(AdDetailInfoTest, TextThatIsNotUtf8IsReplacedNotThrownOn)
{
    // The byte 0xff never occurs in valid UTF-8. The record must still serialize, so the test
    // looks for a field after the bad text.
    const VeskGames::ad::AdDetailInfo info("unit\xff", VeskGames::ad::AdType::BANNER, "", "", "", "", 0, "");
    EXPECT_NE(info.ToJsonText().find("\"AdFormat\":2"), std::string::npos);
}

} // namespace
