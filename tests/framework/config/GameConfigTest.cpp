/*
 * Checks how one configuration entry goes from JSON text to a record and back, covering defaults,
 * getters, wrong types and what gets logged. Most tests go through Parse, which reads an entry
 * under a fixed name, and then compare the record's getters, its summary or its rewritten JSON
 * with a table. Comparing rewritten JSON covers the whole record at once, so a change to a field
 * that a test did not mean to touch also shows. Where log output matters, the capture is created
 * before the parse it has to observe.
 */
#include "framework/config/GameConfig.h"

#include "framework/config/GameConfigGroup.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NewLogic::Config::GameConfig;
using VeskGames::Config::GameConfigGroup;

namespace {

// Returns the keys in the order the object iterates them. The order check below relies on
// engine::Json keeping insertion order; a sorted object would put the keys that begin with a
// capital letter first.
std::vector<std::string> Keys(const engine::Json& object)
{
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// The name "entry" becomes the root of the paths in warnings, as in
// entry.adConfigs[0].percentWeight. Text that does not parse fails the test without ending it, and
// the default record returned then lets the caller go on without reading an empty optional.
GameConfig Parse(std::string_view text)
{
    std::optional<GameConfig> config = engine::FromJsonText<GameConfig>(text, "entry");
    EXPECT_TRUE(config);
    return config.value_or(GameConfig{});
}

} // namespace

TEST(GameConfigTest, AnEntryWithOnlyItsLabelCarriesEveryDefaultOfTheChainInOrder)
{
    struct Case {
        const char* key;
        engine::Json expected;
    };
    // Each row holds a key and the value it must have when written out. The row order is also the
    // expected key order, so a new field needs a row at the place where it is declared, within the
    // part for its own record. Null marks an optional member that is absent: its key is still
    // written.
    const Case cases[] = {
        // DefaultGameConfig
        {"userLabel", "UserC"}, {"labelRatio", 7}, {"adLoadInterval", 4}, {"preloadAdBeforeShow", false},
        {"preloadAdAfterClose", false}, {"preloadBeforeCheck", false}, {"openErrorReport", false},
        {"openDataTracker", false}, {"openDataTrackerBase", false}, {"openQRXDataTracker", false},
        {"openNativeTips", false}, {"openAH", false}, {"openDataTrackerProbability", 1.0},
        {"openThinkingDataTracker", false}, {"openManualADLoad", false}, {"openDebugLog", false},
        {"atadInfoParameters", nullptr}, {"showAtadInfoParameters", false}, {"ReenterAdTime", 3},
        {"OpenRedTimes", 5}, {"showUserAgreement", true}, {"trackIoConfig", nullptr}, {"trackIOInit", 0},
        {"closeAutoCash", ""}, {"openPrivacy", true}, {"openRealName", true},
        {"realNameUrl", "https://127.0.0.1:8787/redpacket/real_name/authentication/"}, {"adjustShowEventNum", 20},
        // RedPacketGameConfig
        {"redPacketConfig", nullptr},
        // GameConfig
        {"adConfigs", nullptr}, {"debugOn", false}, {"showAdBeforePlayLevel", 100}, {"enableTip", false},
        {"adUseTipControl", true}, {"tipURL", ""}, {"tipApiURL", ""}, {"tipChannel", ""}, {"tipKey", ""},
        {"redPacketWindowCountDown", 3}, {"redPacketShowLevelCount", 100000}, {"changeBallLevelNum", 10},
        {"tipPositions", nullptr}, {"adLoadMaxTime", 0}, {"tipCondition", ""}, {"checkUpdate", true},
        {"updateUrl", ""}, {"enableSplash", false}, {"splashAdID", ""}, {"interstitialIntervalLevel", 2},
        {"passLevelShowRewardAdProb", 20}, {"OpenPassLevelRed", false}, {"serverURL", nullptr},
        {"successRedPacketInterval", 50.0}, {"failedRedPacketInterval", 30.0}, {"firstRed", 3},
        {"checkRedTime", 15}, {"isOrganicOpenRedEnvelope", false}, {"isNoOrganicOpenRedEnvelope", true},
        {"redPacketcashLimit", 100}, {"showFiveStarLevel", 5}, {"forcePopRed", true}, {"rewardADTipsCount", 5},
        {"OpenPreloadADIngoreReady", false}, {"openInstallReferrer", false},
        {"isOpenInstallReferrerOrganicRedEnvelope", false}, {"organicEvalExpression", "true"},
        {"isOpenOrganicRedEnvelope", false}, {"openCommentPromptPercent", 0}, {"RedModel1", false},
        {"RedModel2", false}, {"canKeep", false}, {"keepSecret", ""}, {"keepTimeList", ""}, {"repeatTime", 0},
        {"onKeepLog", false},
    };
    testing_support::LogCapture log;
    // Only the label and its ratio are given, so UserC and 7 come from the text and the other rows
    // show defaults.
    const engine::Json written = engine::ToJson(Parse(R"({"userLabel": "UserC", "labelRatio": 7})"));

    std::vector<std::string> expectedKeys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        expectedKeys.push_back(c.key);
        // Ends the test on a missing key before at() looks it up.
        ASSERT_TRUE(written.contains(c.key));
        EXPECT_EQ(written.at(c.key), c.expected);
    }
    // The loop only looks up keys that have a row. Comparing the full lists also catches a written
    // field that has none.
    EXPECT_EQ(Keys(written), expectedKeys) << "fields come out in declaration order, base record first";
    EXPECT_TRUE(log.Entries().empty());
}

TEST(GameConfigTest, GettersReturnTheirFieldsThroughTheInterface)
{
    // Each value differs from its field's default, for example 9 against 4 for adLoadInterval and
    // 0.25 against 1.0 for openDataTrackerProbability, so a getter that ignored the parsed value
    // would fail its row. The numbers also differ from one another, which exposes two swapped
    // number getters.
    const GameConfig config = Parse(R"({
        "userLabel": "UserZ", "labelRatio": 33, "adLoadInterval": 9, "preloadAdBeforeShow": true,
        "preloadAdAfterClose": true, "preloadBeforeCheck": true, "openErrorReport": true, "openDataTracker": true,
        "openDataTrackerBase": true, "openQRXDataTracker": true, "openNativeTips": true, "openAH": true,
        "openDataTrackerProbability": 0.25, "openThinkingDataTracker": true, "openManualADLoad": true,
        "openDebugLog": true, "atadInfoParameters": ["a", "b"], "showAtadInfoParameters": true,
        "ReenterAdTime": 11, "OpenRedTimes": 12, "trackIoConfig": {"RV10Ecpm": 7.5}, "trackIOInit": 13,
        "closeAutoCash": "cash"})");
    // Reading through a const reference to the interface tests the overrides that callers of the
    // interface reach.
    const VeskGames::Config::IGameConfig& read = config;

    struct Case {
        const char* getter;
        // Keeping both sides as JSON lets text, numbers, flags and lists share one table.
        engine::Json actual;
        engine::Json expected;
    };
    // The two optional getters fall back to an empty list and to -1.0, so an absent block fails
    // its own row and is never dereferenced.
    const Case cases[] = {
        {"getUserLabel", read.getUserLabel(), "UserZ"},
        {"getLabelRatio", read.getLabelRatio(), 33},
        {"getAdLoadInterval", read.getAdLoadInterval(), 9},
        {"shouldPreloadAdBeforeShow", read.shouldPreloadAdBeforeShow(), true},
        {"shouldPreloadAdAfterClose", read.shouldPreloadAdAfterClose(), true},
        {"shouldPreLoadBeforeCheck", read.shouldPreLoadBeforeCheck(), true},
        {"shouldOpenErrorReport", read.shouldOpenErrorReport(), true},
        {"shouldOpenDataTracker", read.shouldOpenDataTracker(), true},
        {"shouldOpenQRXDataTracker", read.shouldOpenQRXDataTracker(), true},
        {"shouldOpenNativeTips", read.shouldOpenNativeTips(), true},
        {"shouldOpenDataTrackerBase", read.shouldOpenDataTrackerBase(), true},
        {"shouldOpenDataTrackerProbability", read.shouldOpenDataTrackerProbability(), 0.25},
        {"shouldOpenThinkingDataTracker", read.shouldOpenThinkingDataTracker(), true},
        {"shouldOpenAH", read.shouldOpenAH(), true},
        {"shouldOpenDebugLog", read.shouldOpenDebugLog(), true},
        {"shouldOpenADManualLoad", read.shouldOpenADManualLoad(), true},
        {"getShowAtadInfoParameters", read.getShowAtadInfoParameters(), true},
        {"getAtadInfoParameters", read.getAtadInfoParameters().value_or(std::vector<std::string>{}),
         engine::Json::array({"a", "b"})},
        {"getReenterAdTime", read.getReenterAdTime(), 11},
        {"getTrackIOInit", read.getTrackIOInit(), 13},
        {"getOpenRedTimes", read.getOpenRedTimes(), 12},
        {"getTrackIoConfig", read.getTrackIoConfig() ? read.getTrackIoConfig()->RV10Ecpm : -1.0, 7.5},
        {"getCloseAutoCash", read.getCloseAutoCash(), "cash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getter);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(GameConfigTest, GetTipPosReturnsTheFirstMatchElseTheDefault)
{
    const GameConfig config = Parse(R"({"tipPositions": [
        {"veskPos": "win", "tipPos": "first"}, {"veskPos": "Win", "tipPos": "case"},
        {"veskPos": "win", "tipPos": "second"}, {"veskPos": "", "tipPos": "blank"}]})");
    struct Case {
        const char* veskPos;
        const char* expected;
    };
    // The list is searched from the front with an exact, case-sensitive match. "win" stops at the
    // first item and never reaches "second", "Win" finds its own item, and "WIN" finds none and
    // gets the caller's fallback. An empty veskPos is an ordinary key here and finds "blank".
    const Case cases[] = {{"win", "first"}, {"Win", "case"}, {"WIN", "fallback"}, {"", "blank"}, {"fail", "fallback"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.veskPos);
        EXPECT_EQ(config.GetTipPos(c.veskPos, "fallback"), c.expected);
    }
    EXPECT_EQ(GameConfig{}.GetTipPos("win", "none"), "none") << "no tipPositions at all";
}

TEST(GameConfigTest, AValueOfTheWrongTypeKeepsTheDefaultWithOneWarningNamingIt)
{
    struct Case {
        const char* entry;
        // Only the bad value itself falls back, not the block around it. With a bad RV10Ecpm the
        // trackIoConfig block is still present with its defaults, so it equals an empty block and
        // not "{}", where the block would be null. In the same way adID "x" survives next to the
        // bad percentWeight.
        const char* sameAs;  // the entry as if the bad value were not there
        const char* path;    // what the warning names
    };
    // Nothing is converted to fit: the text "5" is not read as 5, the number 1 is not true, 12.5
    // is not cut to 12, and 1e30 is not clamped to the largest integer. A container of the wrong
    // kind leaves its optional field absent.
    const Case cases[] = {
        {R"({"adLoadInterval": "5"})", "{}", "entry.adLoadInterval"},
        {R"({"openAH": 1})", "{}", "entry.openAH"},
        {R"({"labelRatio": 12.5})", "{}", "entry.labelRatio"},
        {R"({"userLabel": 3})", "{}", "entry.userLabel"},
        {R"({"adLoadMaxTime": 1e30})", "{}", "entry.adLoadMaxTime"},
        {R"({"redPacketConfig": []})", "{}", "entry.redPacketConfig"},
        {R"({"adConfigs": {}})", "{}", "entry.adConfigs"},
        {R"({"tipPositions": "win"})", "{}", "entry.tipPositions"},
        {R"({"trackIoConfig": {"RV10Ecpm": "high"}})", R"({"trackIoConfig": {}})", "entry.trackIoConfig.RV10Ecpm"},
        {R"({"redPacketConfig": {"abroadFreeRedNum": true}})", R"({"redPacketConfig": {}})",
         "entry.redPacketConfig.abroadFreeRedNum"},
        {R"({"adConfigs": [{"percentWeight": "2", "adID": "x"}]})", R"({"adConfigs": [{"adID": "x"}]})",
         "entry.adConfigs[0].percentWeight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        testing_support::LogCapture log;
        // Both parses run under the same capture, so the count of one below also requires the
        // sameAs text to give no warning.
        EXPECT_EQ(engine::ToJson(Parse(c.entry)), engine::ToJson(Parse(c.sameAs)));
        const std::vector<std::string> warnings = log.Messages(engine::LogLevel::Warning);
        // Has to end the test on a mismatch, because front() on an empty list is undefined.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings.front().find(c.path), std::string::npos) << warnings.front();
    }
}

TEST(GameConfigTest, SecretValuesNeverReachTheLog)
{
    const std::string secrets[] = {"KS-7f3e9a", "TK-55aa01", "AK-991100", "TK-in-array"};
    // The secrets sit in places where a log line could pick them up: in well-formed fields, and
    // inside an array and an object given where text is expected, so a warning that printed the
    // rejected value would give them away.
    const std::string document = R"({"configs": [{"userLabel": "UserA", "labelRatio": "50",
        "keepSecret": "KS-7f3e9a", "tipKey": "TK-55aa01", "canKeep": "yes",
        "adConfigs": [{"adID": "desktop", "appKey": "AK-991100", "loadTimeout": "AK-991100"}],
        "tipChannel": ["TK-in-array"], "keepTimeList": {"secret": "KS-7f3e9a"}}]})";

    testing_support::LogCapture log;
    const auto group = engine::FromJsonText<GameConfigGroup<GameConfig>>(document, "GameConfig");
    // Wrong types inside the document do not make the parse fail, so a group is still returned.
    // The size check after it guards the configs[0] accesses.
    ASSERT_TRUE(group);
    ASSERT_EQ(group->configs.size(), 1u);
    // Keeping the secret out of the log must not blank the field itself.
    EXPECT_EQ(group->configs[0].keepSecret, "KS-7f3e9a");
    engine::LogInfo("chosen: ", group->LogSummary());
    engine::LogInfo("ad source: ", group->configs[0].adConfigs->front().LogSummary());
    // Text that does not parse, broken right after a secret.
    EXPECT_FALSE(engine::FromJsonText<GameConfig>(R"({"keepSecret": "KS-7f3e9a" "tipKey": "TK-55aa01"})", "entry"));

    EXPECT_FALSE(log.Messages(engine::LogLevel::Warning).empty()) << "the wrong types were reported";
    // labelRatio is the text "50", which is the wrong type, so the default of 100 stays and
    // appears in the summary.
    EXPECT_TRUE(log.Contains("UserA (ratio 100), 1 ad source")) << "the summary names the entry";
    for (const std::string& message : log.Messages()) {
        for (const std::string& secret : secrets) EXPECT_EQ(message.find(secret), std::string::npos) << message;
    }
}

TEST(GameConfigTest, LogSummaryNamesTheBlocksPresent)
{
    struct Case {
        const char* entry;
        const char* expected;
    };
    // A block counts as present even when it is empty, so "trackIoConfig": {} adds the tracking
    // part. Red packets have three states: absent without a block, off for an empty block, and on
    // once isOpenRedEnvelope is true. The tracking and keep-alive parts are left out when they do
    // not apply, and only a count of one uses the singular "ad source".
    const Case cases[] = {
        {"{}", "UserA (ratio 100), 0 ad sources, red packets absent"},
        {R"({"userLabel": "UserB", "labelRatio": 50, "adConfigs": [{}], "redPacketConfig": {"isOpenRedEnvelope": true},
             "trackIoConfig": {}, "canKeep": true})",
         "UserB (ratio 50), 1 ad source, red packets on, tracking block, keep-alive on"},
        {R"({"adConfigs": [{}, {}], "redPacketConfig": {}})", "UserA (ratio 100), 2 ad sources, red packets off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(Parse(c.entry).LogSummary(), c.expected);
    }
}
