/*
 * Checks how the red packet block is read from JSON: which defaults fill the gaps, how its
 * optional lists behave, and what a value of the wrong type does. Each test parses small texts and
 * compares the result as rewritten JSON or through the optional itself. The thread through all
 * three is that an absent list and an empty list are different answers, and that this difference
 * has to survive both parsing and writing.
 */
#include "framework/config/RedPacketConfig.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RedPacketConfigTest, ABlockWithOnlyTheSwitchAndServersKeepsEveryOtherDefaultInOrder)
{
    struct Case {
        const char* key;
        engine::Json expected;
    };
    // Only isOpenRedEnvelope and redPacketServerUrl come from the text; the other rows are
    // defaults. The rows stand in the order the fields are written, and that order is compared as
    // well, so a field that is added or moved needs the same change here. forceCloseModel is a
    // list that was not given, so it is written as null.
    const Case cases[] = {
        {"isOpenRedEnvelope", true}, {"isOpenPhoneWheel", false},
        {"redPacketServerUrl", engine::Json::array({"http://127.0.0.1:8787"})}, {"debugOn", false},
        {"isForceOpenRed", true}, {"isOpenCertification", false}, {"isADSuccessCountTime", false},
        {"getRedPacketSuccessInterval", 50.0}, {"getRedPacketFailInterval", 30.0},
        {"getRedPacketWaitInterval", 20.0}, {"firstRedPacketInterval", 15.0}, {"redPacketCloseEventNum", 3},
        {"redPacketOpenEventNum", 5}, {"isAbroad", false}, {"fakerPacketName", ""}, {"showGetEffect", false},
        {"winnersUrl", ""}, {"abroadCloseRedCpInterval", 1}, {"abroadFreeRedNum", 3}, {"abroadAdTimeLimit", 20.0},
        {"red2_isOpenRedRain", false}, {"red2_isOpenSign", true}, {"red2_isOpenLottery", false},
        {"red2_isTenCountDownRed", true}, {"red3_isOpenTigerWheel", true}, {"red3_888CheckShowInterval", 60},
        {"red3_888InterVideoMinPiece", 0.01525}, {"red3_888ShowInterval", 500}, {"maxSignDay", 50},
        {"red3_isOpen88Plane", true}, {"red3_isOpen100Plane", true}, {"taskOpenCashLimit", 250.0},
        {"red3_888CashLimit", 250}, {"red3_normalCloseCPInterval", 3}, {"red3_GetRewardOpenNative", false},
        {"aboutUsUrl", ""}, {"logoutUrl", ""}, {"isCanLogout", true}, {"isShowPlayerInfo", true},
        {"red4_isOpenSign", true}, {"red4_isOpenFuLi", true}, {"red4_isOpenDailyRed", true},
        {"red4_GamePassOpenWindowInterval", 15}, {"red4_ContinuousCloseShowCP", 2}, {"isOpenTask", true},
        {"forceCloseModel", nullptr}, {"red2_HaveGold", true}, {"red4_OpenLuckRed", true},
        {"red5_isDaKaEnabled", true}, {"red5_DaKaShowMoney", 330}, {"showImageCPInterval", 40.0},
        {"abroad_isGoldPlaneEnable", true}, {"abroad_BubbleInterval", 10.0},
        {"abroad_isEveryDayNotificationsEnable", true}, {"abroad_isMoneyNotificationsEnable", true},
        {"abroad_GoldInterval", 3.0}, {"red6_GamePassRewardIcon", true}, {"red6_PiggyBankIcon", true},
        {"red6_isOpenWheel", true}, {"red6_isOpenBubble", true}, {"red6_isOpenCashNumAdd", true},
        {"red6_openRedPacketImageStartTime", 10}, {"red6_getPacketImageCPInterval", 1},
        {"red6_getPacketImageCPDelay", 0.5}, {"isForceWechatLogin", true}, {"trackingCashReport", false},
        {"abroad_PhoneEnable", false}, {"abroad_OnlineEnable", true}, {"abroad_ExtraBoxTriggerNum", 3},
        {"abroad_onlineTime", 5}, {"abroad_showGuide", true},
    };
    // Created before the parse, so that the final check covers anything the parse reports.
    testing_support::LogCapture log;
    const auto config = engine::FromJsonText<RedPacketConfig>(
        R"({"isOpenRedEnvelope": true, "redPacketServerUrl": ["http://127.0.0.1:8787"]})", "redPacketConfig");
    ASSERT_TRUE(config);
    const engine::Json written = engine::ToJson(*config);

    // Collects the keys actually written, to set against the table. The loop below would not
    // notice a written field that has no row, while the comparison of the two lists does.
    std::vector<std::string> keys;
    for (const auto& item : written.items()) keys.push_back(item.key());
    std::vector<std::string> expectedKeys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        expectedKeys.push_back(c.key);
        ASSERT_TRUE(written.contains(c.key));
        EXPECT_EQ(written.at(c.key), c.expected);
    }
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(RedPacketConfigTest, ListsAreAbsentUnlessGivenAndAnEmptyListStaysEmpty)
{
    struct Case {
        const char* text;
        // Kept apart from the count, because an absent list and an empty one both have zero
        // servers.
        bool hasServers;
        std::size_t servers;
    };
    // A missing key and an explicit null both give an absent list, while [] gives a list that is
    // present with no items. Only the last text gives servers to count.
    const Case cases[] = {
        {"{}", false, 0},
        {R"({"redPacketServerUrl": null})", false, 0},
        {R"({"redPacketServerUrl": []})", true, 0},
        {R"({"redPacketServerUrl": ["a", "b"]})", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto config = engine::FromJsonText<RedPacketConfig>(c.text);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->redPacketServerUrl.has_value(), c.hasServers);
        // The empty fallback lets the absent cases be counted as 0 without reading an empty
        // optional.
        EXPECT_EQ(config->redPacketServerUrl.value_or(std::vector<std::string>{}).size(), c.servers);
        // No text mentions forceCloseModel, so it stays absent whatever the other list holds.
        EXPECT_FALSE(config->forceCloseModel);
        // Written and read back, the difference between absent and empty survives.
        const auto again = engine::FromJsonText<RedPacketConfig>(engine::ToJsonText(*config));
        // An absent list is written as null, which reads back as absent, and an empty one as [],
        // which reads back as empty.
        ASSERT_TRUE(again);
        // Comparing the optionals covers presence and contents together, since an absent optional
        // never equals one that holds an empty list.
        EXPECT_EQ(again->redPacketServerUrl, config->redPacketServerUrl);
    }
}

// A value of the wrong type is named in a warning and the field keeps its default; a list that
// is not a list stays absent, so a reader never mistakes it for "no servers".
TEST(RedPacketConfigTest, WrongTypesKeepTheDefaults)
{
    struct Case {
        const char* text;
        // The path starts with the name passed to FromJsonText below, followed by the field.
        const char* warned;
    };
    // A single string is not wrapped into a list of one, and 0 is not taken as false, which would
    // show because isForceOpenRed defaults to true. Rounding 2.5 up to 3 would match the default
    // of abroadFreeRedNum, so for that row the warning is what proves the value was rejected.
    const Case cases[] = {
        {R"({"redPacketServerUrl": "http://127.0.0.1:8787"})", "redPacketConfig.redPacketServerUrl"},
        {R"({"forceCloseModel": {"a": 1}})", "redPacketConfig.forceCloseModel"},
        {R"({"getRedPacketSuccessInterval": "fast"})", "redPacketConfig.getRedPacketSuccessInterval"},
        {R"({"abroadFreeRedNum": 2.5})", "redPacketConfig.abroadFreeRedNum"},
        {R"({"isForceOpenRed": 0})", "redPacketConfig.isForceOpenRed"},
    };
    // Built without any text, so the comparison is with the record's own initial values.
    const RedPacketConfig defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing_support::LogCapture log;
        const auto config = engine::FromJsonText<RedPacketConfig>(c.text, "redPacketConfig");
        ASSERT_TRUE(config);
        // Compares the whole record, so a bad value that disturbed a neighbouring field would fail
        // too.
        EXPECT_EQ(engine::ToJson(*config), engine::ToJson(defaults));
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {c.warned}));
    }
}
