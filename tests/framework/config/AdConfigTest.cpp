/*
 * Checks one ad source entry through its JSON reader and writer, its id splitting, its time-out
 * test and its log line. Each test builds an AdConfig of its own, either parsed from text or
 * default-constructed with a field set by hand, so the tests share no state and run in any order.
 * Reading and writing are tested together: defaults are observed by parsing a nearly empty entry
 * and writing it out again.
 */
#include "framework/config/AdConfig.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VeskGames::Config::AdConfig;

TEST(AdConfigTest, AnEntryWithOnlyItsNameKeepsEveryDefaultInOrder)
{
    struct Case {
        const char* key;
        engine::Json expected;
    };
    const Case cases[] = {
        {"adID", "max"}, {"subAdID", nullptr}, {"enableInterstitial", false}, {"enableReward", false},
        {"enableBanner", false}, {"enableNative", false}, {"enableSplash", false}, {"enableReenterAd", true},
        {"appID", ""}, {"rewardID", ""}, {"interstitialID", ""}, {"imageInterstitialID", ""}, {"bannerID", ""},
        {"nativeID", ""}, {"splashID", ""}, {"appKey", ""}, {"testDevices", ""}, {"extraInfo", ""},
        {"debug", false}, {"loadTimeout", 0}, {"enableErrorReport", false}, {"reportInterval", 60},
        {"isIgnoreReady", false}, {"isIgnoreBusy", false}, {"atadInfoParameters", nullptr},
        {"showAtadInfoParameters", false}, {"trackingRevenue", false}, {"trackingInterstitialRevenue", false},
        {"app_id", nullptr}, {"slot_id", nullptr}, {"adsourceId", nullptr}, {"bannerAutoSwitchInterval", 30},
        {"defaultRewardPrice", 10.0}, {"defaultInterPrice", 10.0}, {"isHighPrice", false}, {"percentWeight", 1},
        {"serverReward", true},
    };
    // Installed before the parse, so a warning raised while filling in defaults would show up in
    // the final check.
    testing_support::LogCapture log;
    const auto config = engine::FromJsonText<AdConfig>(R"({"adID": "max"})", "adConfig");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->PercentWeight(), 1);
    const engine::Json written = engine::ToJson(*config);

    std::vector<std::string> keys;
    // Keys are gathered in the order the written document yields them, so a field moved within the
    // record fails the test even when its value is right.
    for (const auto& item : written.items()) keys.push_back(item.key());
    std::vector<std::string> expectedKeys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        expectedKeys.push_back(c.key);
        // Stops here on a missing key, before the lookup below asks for it.
        ASSERT_TRUE(written.contains(c.key));
        EXPECT_EQ(written.at(c.key), c.expected);
    }
    EXPECT_EQ(keys, expectedKeys) << "stored whole, all fields in this order";
    EXPECT_TRUE(log.Entries().empty());
}

TEST(AdConfigTest, NamesAbsentFromTheDocumentAreNullNotEmpty)
{
    const auto absent = engine::FromJsonText<AdConfig>("{}");
    const auto empty = engine::FromJsonText<AdConfig>(R"({"adID": "", "app_id": "", "slot_id": "", "adsourceId": ""})");
    ASSERT_TRUE(absent && empty);
    EXPECT_FALSE(absent->adID || absent->app_id || absent->slot_id || absent->adsourceId);
    EXPECT_EQ(empty->adID, "");
    EXPECT_EQ(empty->adsourceId, "");
    // Writing the null names and reading them again must not turn them into empty strings, which
    // the cases above treat as a different state.
    const auto again = engine::FromJsonText<AdConfig>(engine::ToJsonText(*absent));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->adID) << "a stored copy reads back null";
}

TEST(AdConfigTest, UnitIdsSplitAtEveryCommaKeepingEmptyPieces)
{
    struct Case {
        const char* ids;
        std::vector<std::string> expected;
    };
    // There is one piece more than there are commas: "r1,,r2," has three commas and gives four
    // pieces, two of them empty. Spaces stay part of the id, and an empty string still gives one
    // empty piece, so the result has a first element.
    const Case cases[] = {
        {"", {""}},
        {"r1", {"r1"}},
        {"r1,r2", {"r1", "r2"}},
        {"r1,,r2,", {"r1", "", "r2", ""}},
        {",", {"", ""}},
        {" r1 , r2", {" r1 ", " r2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids);
        AdConfig config;
        config.rewardID = c.ids;
        config.interstitialID = c.ids;
        EXPECT_EQ(config.getRewardIDs(), c.expected);
        EXPECT_EQ(config.getInterstitialIDs(), c.expected);
    }
}

TEST(AdConfigTest, LoadTimeoutCountsOnlyAboveZero)
{
    struct Case {
        int loadTimeout;
        bool expected;
    };
    const Case cases[] = {{0, false}, {-3, false}, {1, true}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadTimeout);
        AdConfig config;
        config.loadTimeout = c.loadTimeout;
        EXPECT_EQ(config.checkLoadTimeout(), c.expected);
    }
}

TEST(AdConfigTest, LogSummaryNamesTheSourceButNoKeyOrUnit)
{
    // The entry carries a key, an application id and a unit id beside the harmless fields;
    // comparing the whole summary exactly proves that none of them leaks into it.
    const auto config = engine::FromJsonText<AdConfig>(R"({"adID": "desktop", "appKey": "AK-secret-1",
        "appID": "APP-secret-2", "rewardID": "unit-r", "enableReward": true, "enableBanner": true,
        "percentWeight": 3})");
    ASSERT_TRUE(config);
    const std::string summary = config->LogSummary();
    EXPECT_EQ(summary, "ad source \"desktop\" serves reward,banner, weight 3");
    EXPECT_EQ(AdConfig{}.LogSummary(), "ad source (unnamed) serves nothing, weight 1");
}
