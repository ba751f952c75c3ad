/*
 * Checks how a tracker turns game events into JSON property texts and plugin calls. ThinkingStage
 * joins an application configuration, the tracker built on it and a list of the events the tracker
 * sends back through its callback, while SinkStage gives access to the plugin's journal. Some
 * tests read the text of BuildProperties directly, and others call init, trackEvent or userSet and
 * then look at the journal or the log. The last test goes through the start-up hook and the
 * tracking manager instead of a tracker of its own.
 */
#include "analytics/ThinkingDataTracker.h"

#include "analytics/DataTrackingManager.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfig.h"
#include "framework/utils/GameUtils.h"

#include "platform/analytics/ThinkingDataPlugin.h"
#include "platform/java/JavaRegistry.h"

#include "tests/support/AppConfigResource.h"
#include "tests/support/SinkStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NewLogic::Config::GameConfig;
using VeskGames::BuildTools::Config::AppConfig;
using VeskGames::Tracking::ThinkingDataTracker;
using VeskGames::Tracking::TrackParameters;

namespace {

struct ThinkingStage {
    ThinkingStage()
    {
        // The tracker member is already built when this body runs, and one test changes a key
        // later still. The tracker therefore has to refer to this config and not keep a copy.
        config.applicationID = "com.vesk.bubbles";
        config.thinkingdataKey = "td-key-0123456789";
        config.thinkingdataUrl = "https://td.example";
        config.thinkingdataAppcode = "bb01";
        config.debug = true;  // keeps the log on when init applies the log switch
        config.init();
    }
    std::vector<engine::Json> Tracks() const
    {
        return stage.Journal(platform::analytics::ThinkingDataPlugin::JournalFileName, "track");
    }
    engine::Json Properties(const std::string& eventName, const TrackParameters* parameters,
                            const TrackParameters* atadInfo = nullptr) const
    {
        const std::string text = tracker.BuildProperties(eventName, parameters, atadInfo);
        // An empty text means that the properties could not be built. Parsing it would throw, so
        // it becomes a null JSON value.
        return text.empty() ? engine::Json() : engine::Json::parse(text);
    }

    // The tracker comes last because it is given config and a callback that appends to sent. Both
    // exist before it and outlive it.
    testing_support::SinkStage stage;
    AppConfig config;
    std::vector<std::string> sent;
    ThinkingDataTracker tracker{config, [this](const std::string& name, const TrackParameters*) { sent.push_back(name); }};
};

// Returns JSON text and not an object, because parameter values are strings and the tracker parses
// this one itself.
std::string RevenueCallback(double revenue, const char* currency)
{
    return engine::Json{{"network_firm_id", 8}, {"adsource_index", 2}, {"adsource_price", 12.5},
                        {"publisher_revenue", revenue}, {"currency", currency}, {"id", "imp-1"}}
        .dump();
}

} // namespace

TEST(ThinkingDataTrackerTest, AdRevenueInDollarsCountsSevenYuanPerDollarInHundredths)
{
    struct Case {
        const char* currency;
        double revenue;
        double expected;
    };
    // One dollar counts as 7 yuan, or 700 hundredths, and one yuan as 100. The currency is matched
    // by exact case: "usd" is not converted and gives 100.
    const Case cases[] = {{"USD", 1.0, 700.0}, {"CNY", 1.0, 100.0}, {"usd", 1.0, 100.0}, {"USD", 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        ThinkingStage thinking;
        // The topon_appid property is taken from appID in this stored text, so it has to be in
        // place before the properties are built.
        engine::Prefs::SetString("ADManagerConfig", R"({"adID":"MAX","appID":"topon-77"})");
        const TrackParameters atad{{"callbackInfo", RevenueCallback(c.revenue, c.currency)}};
        const engine::Json properties = thinking.Properties("Uparpu_RewardedVideo_Show", nullptr, &atad);
        EXPECT_DOUBLE_EQ(properties["publisher_revenue"].get<double>(), c.expected);
        EXPECT_EQ(properties["network_firm_id"], 8);
        EXPECT_EQ(properties["packagename"], "com.vesk.bubbles");
        EXPECT_EQ(properties["appcode"], "bb01");
        EXPECT_EQ(properties["topon_appid"], "topon-77");
    }
}

TEST(ThinkingDataTrackerTest, ParameterEventsCarryTheBaseDataAndTheirParametersOrTheAmount)
{
    ThinkingStage thinking;
    engine::Prefs::SetString(VeskGames::Utils::GameUtils::CommonUtils_UserType, "B");
    // Withdraw carries its amount twice, as a number and as the text it came in, and drops the
    // other parameters.
    const TrackParameters withdraw{{"withdrawalAmount", "0.3"}, {"other", "x"}};
    const engine::Json amount = thinking.Properties("Withdraw", &withdraw);
    EXPECT_DOUBLE_EQ(amount["withdrawalAmount"].get<double>(), 0.3);
    EXPECT_EQ(amount["withdrawalAmountString"], "0.3");
    EXPECT_EQ(amount["userType"], "B");
    EXPECT_FALSE(amount.contains("other"));

    const TrackParameters level{{"level", "12"}, {"stars", "3"}};
    // Parameters of a listed event are copied as text, so level stays "12" and does not become a
    // number.
    const engine::Json started = thinking.Properties("Level_Start", &level);
    EXPECT_EQ(started["level"], "12");
    EXPECT_EQ(started["appcode"], "bb01");

    // Events outside the parameter list get the base data alone.
    const engine::Json other = thinking.Properties("EnterGame", &level);
    EXPECT_FALSE(other.contains("level"));
    EXPECT_TRUE(other.contains("first_active_time"));
}

TEST(ThinkingDataTrackerTest, BadAmountsAndBadRevenueCallbacksGiveEmptyPropertiesWithoutThrowing)
{
    ThinkingStage thinking;
    // The whole text must be a finite number: "0.3x" is not read as 0.3, and "inf" is refused
    // although common number parsers accept it.
    for (const char* bad : {"abc", "0.3x", "", "inf"}) {
        SCOPED_TRACE(bad);
        const TrackParameters withdraw{{"withdrawalAmount", bad}};
        EXPECT_EQ(thinking.tracker.BuildProperties("Withdraw", &withdraw, nullptr), "");
    }
    EXPECT_TRUE(thinking.stage.log.HasError({"=======withdrawalAmount========Error"}));
    for (const char* bad : {"not json", "[1,2]", R"({"publisher_revenue":"lots"})"}) {
        SCOPED_TRACE(bad);
        const TrackParameters atad{{"callbackInfo", bad}};
        const std::string text = thinking.tracker.BuildProperties("Uparpu_RewardedVideo_Show", nullptr, &atad);
        // Two outcomes are accepted for a bad callback: no properties at all, or properties with a
        // revenue of 0.
        if (!text.empty()) {
            EXPECT_EQ(engine::Json::parse(text)["publisher_revenue"], 0.0);
        }
    }
}

TEST(ThinkingDataTrackerTest, SendsMappedNamesUnlessTheRemoteConfigurationTurnsItOff)
{
    struct Case {
        const char* name;
        bool hasRemote;
        bool remoteOpens;
        std::vector<std::string> expectedTracks;
    };
    // With no remote configuration the tracker counts as switched on; it takes a remote value of
    // false to stop it.
    const std::vector<Case> cases = {
        {"no remote configuration", false, false, {"APP_Open"}},
        {"remote on", true, true, {"APP_Open"}},
        {"remote off", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThinkingStage thinking;
        GameConfig remote;
        remote.openThinkingDataTracker = c.remoteOpens;
        if (c.hasRemote) thinking.stage.UseRemoteConfig(remote);
        thinking.tracker.init("");
        // EnterGame goes out under its mapped name APP_Open, and a name without a mapping reaches
        // no plugin call, so one track line at most is expected.
        thinking.tracker.trackEvent("EnterGame", "", nullptr, nullptr);
        thinking.tracker.trackEvent("NotMapped", "", nullptr, nullptr);
        std::vector<std::string> names;
        for (const auto& line : thinking.Tracks()) names.push_back(line["eventName"]);
        EXPECT_EQ(names, c.expectedTracks);
        // The first active time is stored only in the cases where an event went out, so a tracker
        // that is switched off leaves no trace in the preferences.
        EXPECT_EQ(engine::Prefs::HasKey(ThinkingDataTracker::FirstActiveTimeKey), !c.expectedTracks.empty());
    }
}

TEST(ThinkingDataTrackerTest, StartsThePluginWithTheAppCodeAndTheDeviceId)
{
    struct Case {
        const char* tenjinKey;
        const char* expected;
    };
    // The user id is the app code, an @ and a device id. Whether a tenjin key is set decides which
    // of the two device ids is used.
    const Case cases[] = {{"", "bb01@a1b2c3d4e5f60718"}, {"tenjin", "bb01@oaid-0123456789"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ThinkingStage thinking;
        thinking.config.tenjinApiKey = c.tenjinKey;
        EXPECT_EQ(thinking.tracker.UserId(), c.expected);
        thinking.tracker.init("");
        const auto inits = thinking.stage.Journal(platform::analytics::ThinkingDataPlugin::JournalFileName, "init");
        ASSERT_EQ(inits.size(), 1u);
        EXPECT_EQ(inits[0]["serverUrl"], "https://td.example");
        EXPECT_TRUE(thinking.stage.log.Contains("ThinkingData Init"));
    }
}

TEST(ThinkingDataTrackerTest, APluginThatThrowsIsLoggedAndNothingEscapes)
{
    ThinkingStage thinking;
    // The plugin's track and userSet now throw on every call. init is not called here, and both
    // calls still reach the plugin, as the two logged errors show.
    platform::java::JavaRegistry::FailAlways(ThinkingDataTracker::PluginClass, "track", "java.lang.IllegalStateException: down");
    platform::java::JavaRegistry::FailAlways(ThinkingDataTracker::PluginClass, "userSet", "java.lang.IllegalStateException: down");
    EXPECT_NO_THROW(thinking.tracker.trackEvent("EnterGame", "", nullptr, nullptr));
    EXPECT_NO_THROW(thinking.tracker.userSet(R"({"a":"b"})"));
    EXPECT_TRUE(thinking.stage.log.HasError({"ThinkingData Error:", "down"}));
    EXPECT_TRUE(thinking.stage.log.HasError({"ThinkingData UserSet Error:", "down"}));
}

TEST(ThinkingDataTrackerTest, AppActiveIsReportedOncePerInstallation)
{
    ThinkingStage thinking;
    // The report goes through the callback, not straight to the plugin, so it lands in sent. The
    // stored flag makes the second call do nothing.
    thinking.tracker.ReportAppActive();
    thinking.tracker.ReportAppActive();
    EXPECT_EQ(thinking.sent, (std::vector<std::string>{"APP_Active"}));
    EXPECT_EQ(engine::Prefs::GetInt(VeskGames::Utils::GameUtils::CommonUtils_APPACTIVE), 1);
}

TEST(ThinkingDataTrackerTest, UserSetForwardsTheTextToThePlugin)
{
    ThinkingStage thinking;
    thinking.tracker.init("");
    thinking.tracker.userSet(R"({"vip":"1"})");
    const auto sets = thinking.stage.Journal(platform::analytics::ThinkingDataPlugin::JournalFileName, "userSet");
    ASSERT_EQ(sets.size(), 1u);
    // Compared as parsed JSON, so spacing and key order in the forwarded text do not matter.
    EXPECT_EQ(sets[0]["properties"], (engine::Json{{"vip", "1"}}));
}

TEST(ThinkingDataTrackerTest, TheStartUpHookRegistersOnlyWithAKeyThenStartsAndReportsTheActivation)
{
    struct Case {
        const char* appConfig;
        bool registered;
    };
    const Case cases[] = {
        {R"({"thinkingdataKey": "td-key-0123456789", "thinkingdataAppcode": "bb01", "debug": true})", true},
        {R"({"thinkingdataKey": "", "debug": true})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appConfig);
        // A new stage for each case, so the activation flag stored by the first cannot hide a
        // missing report in the second.
        testing_support::SinkStage stage;
        testing_support::AppConfigResource resource(c.appConfig);
        auto& manager = VeskGames::Tracking::DataTrackingManager::Instance();
        ThinkingDataTracker::OnStartupAfterFirstScene();
        EXPECT_EQ(manager.HasTracker(typeid(ThinkingDataTracker)), c.registered);
        const auto journal = stage.Journal(platform::analytics::ThinkingDataPlugin::JournalFileName);
        std::vector<std::string> calls;
        for (const auto& line : journal) calls.push_back(line["call"].get<std::string>() + ":" + line.value("eventName", ""));
        // init has to come before the activation event. Its entry ends in a bare colon because
        // that journal line carries no event name.
        const std::vector<std::string> expected =
            c.registered ? std::vector<std::string>{"init:", "track:APP_Active"} : std::vector<std::string>{};
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(engine::Prefs::HasKey(VeskGames::Utils::GameUtils::CommonUtils_APPACTIVE), c.registered);
        // The manager is removed and a frame is run, so the tracker registered in this case is not
        // found again by the next one.
        stage.world.Destroy(&manager.Object());
        stage.Frame();
    }
}
