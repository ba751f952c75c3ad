/*
 * Drives the build-time configuration through its shared instance: a JSON text is written to a
 * temporary resource folder, a device is simulated, and the first successful Instance() call loads
 * and post-processes the document. The instance, the preferences, the resource root, the device
 * profile, the quit request and the log switch are all process-wide, so the fixture resets them
 * around every test. Within a test the text and device must be in place before Instance() is
 * called, and Reset() is needed before a second document can be loaded.
 */
#include "framework/config/AppConfig.h"

#include "engine/core/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "platform/DeviceProfile.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using VeskGames::BuildTools::Config::AppConfig;

namespace {

// A resource folder with the given configuration text, a clean preference store and a device.
class AppConfigTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;  // the device's meta-data comes through it

    void SetUp() override
    {
        engine::Prefs::Use(nullptr);
        engine::Prefs::DeleteAll();
        engine::Resources::SetRoot(folder.Path());
        // Drops an instance left by an earlier test; otherwise Instance() would keep returning
        // that one and ignore the new resource folder.
        AppConfig::Reset();
        engine::Application::ResetQuitRequest();
        UseDevice("en_US", "");
    }
    void TearDown() override
    {
        AppConfig::Reset();
        engine::Resources::SetRoot({});
        platform::DeviceProfile::Reset();
        engine::Prefs::DeleteAll();
        engine::Application::ResetQuitRequest();
        // Loading a configuration can switch the log off for the whole process, so it is turned on
        // again for the tests that follow.
        engine::Log::SetEnabled(true);
    }
    void Write(const std::string& text)
    {
        std::filesystem::create_directories(folder / "Configs");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next Instance() call reads it.
        std::ofstream(folder / "Configs" / "AppConfig.json") << text;
    }
    static void UseDevice(const std::string& language, const std::string& channel)
    {
        platform::DeviceProfile profile;
        profile.language = language;
        profile.metaData.clear();
        // An empty channel leaves the meta-data key out altogether, which lets the channelID of
        // the document take effect.
        if (!channel.empty()) profile.metaData["VKChannelID"] = channel;
        platform::DeviceProfile::SetCurrent(profile);
    }
};

} // namespace

TEST_F(AppConfigTest, MissingResourceIsAnErrorAndTriedAgain)
{
    EXPECT_EQ(AppConfig::Instance(), nullptr);
    EXPECT_TRUE(log.HasError({"Configs/AppConfig"}));
    // No Reset() here: a failed load is not remembered, so the next call to Instance() reads the
    // folder again.
    Write(R"({"applicationName": "Bubbles"})");
    ASSERT_NE(AppConfig::Instance(), nullptr);
    EXPECT_EQ(AppConfig::Instance()->applicationName, "Bubbles");
}

TEST_F(AppConfigTest, BrokenResourceKeepsGoing)
{
    Write(R"({"applicationName": )");
    EXPECT_EQ(AppConfig::Instance(), nullptr);
    EXPECT_FALSE(log.Errors().empty());
    // A number for a string and a string for a bool are field-level faults: those fields keep
    // their defaults, while the well-formed channelID beside them is still read.
    Write(R"({"applicationName": 5, "debug": "yes", "channelID": "web"})");
    AppConfig* config = AppConfig::Instance();
    ASSERT_NE(config, nullptr) << "wrong types keep the defaults";
    EXPECT_EQ(config->applicationName, "");
    EXPECT_FALSE(config->debug);
    EXPECT_EQ(config->GetChannelID(), "web");
}

TEST_F(AppConfigTest, LanguageEntries)
{
    Write(R"({"localizedConfigs": [{"lang": "en", "configURL": "http://en"}, {"lang": "xx"}]})");
    AppConfig* config = AppConfig::Instance();
    ASSERT_NE(config, nullptr);
    struct Case {
        const char* language;
        const char* lang;
        const char* url;
    };
    // The device language is looked up on every call, so one loaded instance serves all four
    // cases. Both zh_TW and zh_CN become "cn", which has no entry in this document, so the lookup
    // ends at the "en" entry; de_DE becomes "en" at once.
    const Case cases[] = {{"zh_TW", "cn", "http://en"}, {"zh_CN", "cn", "http://en"}, {"en_US", "en", "http://en"}, {"de_DE", "en", "http://en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        UseDevice(c.language, "");
        EXPECT_EQ(config->lang(), c.lang);
        ASSERT_NE(config->GetLocalizedConfig(), nullptr);
        EXPECT_EQ(config->GetLocalizedConfig()->configURL, c.url);
    }
    EXPECT_EQ(config->GetLocalizedConfig("xx")->lang, "xx");
}

TEST_F(AppConfigTest, TheFirstChannelSticks)
{
    Write(R"({"channelID": "store"})");
    UseDevice("en_US", "A");
    ASSERT_NE(AppConfig::Instance(), nullptr);
    // The channel of the device wins over the "store" given in the document.
    EXPECT_EQ(AppConfig::Instance()->GetChannelID(), "A");
    EXPECT_TRUE(log.Contains("channelID is A"));
    // Reset() drops only the instance. The preference written on the first load survives, and it
    // outranks the new device channel B.
    AppConfig::Reset();
    UseDevice("en_US", "B");
    EXPECT_EQ(AppConfig::Instance()->GetChannelID(), "A");
    EXPECT_EQ(engine::Prefs::GetString("__CHANNEL_ID__"), "A");
}

TEST_F(AppConfigTest, EventNames)
{
    // Event lists are flat, with names and their replacements alternating: "Level_Start" is sent
    // as "ry_start".
    Write(R"({"trackingIOEvent": ["Level_Start", "ry_start"], "adjustKey": "k", "adjustTrackEvent": ["Withdraw", "tok1"]})");
    AppConfig* config = AppConfig::Instance();
    ASSERT_NE(config, nullptr);
    // Marked names skip the map: the #S# and #T# markers are cut out and the rest is returned, so
    // "a#T#b" gives "ab". An unmarked name found nowhere gives no event.
    EXPECT_EQ(config->GetThinkingdatEvent("#S#custom#S#"), "custom");
    EXPECT_EQ(config->GetThinkingdatEvent("EnterGame"), "APP_Open");
    EXPECT_EQ(config->GetThinkingdatEvent("Nothing"), std::nullopt);
    EXPECT_EQ(config->GetTrackingIOEvent("Level_Start"), "ry_start");
    EXPECT_EQ(config->GetTrackingIOEvent("Withdraw"), "Withdraw") << "the shared map";
    EXPECT_EQ(config->GetTrackingIOEvent("Level_Finish"), std::nullopt) << "beyond the shared 15";
    EXPECT_EQ(config->GetTrackingIOEvent("a#T#b"), "ab");
    EXPECT_EQ(config->GetAdjustTrackEvent("Withdraw"), "tok1");
    EXPECT_EQ(config->GetAdjustTrackEvent("Level_Start"), std::nullopt);
}

TEST_F(AppConfigTest, EachBadListFailsOnItsOwn)
{
    // One string cannot form a pair, so this list is rejected and its map stays empty. The Adjust
    // pairs, the built-in events, the channel and the log switch are still processed.
    Write(R"({"trackingIOEvent": ["odd"], "adjustKey": "k", "adjustTrackEvent": ["Withdraw", "tok1"], "debug": true})");
    AppConfig* config = AppConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(log.HasError({"热云事件配置长度必须是偶数!"}));
    EXPECT_TRUE(config->trackingIOEventDict.empty());
    EXPECT_EQ(config->GetAdjustTrackEvent("Withdraw"), "tok1");
    EXPECT_EQ(config->GetThinkingdatEvent("EnterGame"), "APP_Open");
    EXPECT_TRUE(log.Contains("channelID is "));
    EXPECT_TRUE(engine::Log::IsEnabled());

    AppConfig::Reset();
    // Three strings leave "c" without a partner, and the whole Adjust list is dropped rather than
    // only its tail. The second fault is independent: a configured thinkingdatEvent list is
    // replaced and the application is asked to quit.
    Write(R"({"adjustKey": "k", "adjustTrackEvent": ["a", "b", "c"], "thinkingdatEvent": ["x", "y"]})");
    config = AppConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(log.HasError({"adjust事件配置有误!"}));
    EXPECT_TRUE(log.HasError({"移除thinkingdatEvent配置"}));
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(config->adjustTrackEventDict.empty());
    EXPECT_EQ(config->thinkingdatEvent.size(), 36u) << "replaced by the built-in pairs";
}

TEST_F(AppConfigTest, LogSwitchAndLoadType)
{
    Write(R"({"adLoadType": "Composite"})");
    AppConfig* config = AppConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetAdLoadType(), AdConstant::AdLoadType::Composite);
    EXPECT_FALSE(engine::Log::IsEnabled()) << "neither debug nor the VKShow meta-data";
    platform::DeviceProfile profile;
    profile.metaData = {{"VKShow", "1"}};
    platform::DeviceProfile::SetCurrent(profile);
    // New meta-data has no effect by itself; the log switch changes when IsShowLog() evaluates it
    // again.
    config->IsShowLog();
    EXPECT_TRUE(engine::Log::IsEnabled());
    EXPECT_EQ(config->GetFakeOrRealApplicationID(), "");
    config->fakeApplicationID = "com.fake";
    EXPECT_EQ(config->GetFakeOrRealApplicationID(), "com.fake");
}

TEST_F(AppConfigTest, TheBuiltInResourceReadsCleanly)
{
    // Leaves the empty temporary folder for the resources shipped with the program. This has to
    // come before the first Instance() call.
    engine::Resources::SetRoot({});
    AppConfig* config = AppConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->applicationName, "Bubbles");
    ASSERT_NE(config->GetLocalizedConfig("en"), nullptr);
    // The placeholder must survive loading, because the version is put in its place later, when
    // the request address is built.
    EXPECT_NE(config->GetLocalizedConfig("en")->configURL.find("{0}"), std::string::npos);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}
