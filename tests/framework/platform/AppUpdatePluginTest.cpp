/*
 * Checks the update plug-in's calls into Java and the JSON form of the update configuration. The
 * fixture provides a bridge whose journal records each Java call, and a world for the plug-in to
 * live in. The tests call the plug-in and then read the journal for the arguments that arrived, or
 * the log for failures that were caught.
 */
#include "framework/platform/AppUpdatePlugin.h"

#include "framework/platform/IosUpdateConfig.h"

#include "platform/java/JavaRegistry.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VeskGames::Utils::AppUpdatePlugin;
using VeskGames::Utils::IosUpdateConfig;

class AppUpdatePluginTest : public testing::Test {
protected:
    // Copies the journal lines with this member name, in call order and whatever their class. A
    // line without a member counts as having an empty name.
    std::vector<engine::Json> CallsOf(const std::string& member) const
    {
        std::vector<engine::Json> found;
        for (const engine::Json& line : bridge.Journal()) {
            if (line.value("member", "") == member) found.push_back(line);
        }
        return found;
    }

    // Members are destroyed in reverse order, so the world and the plug-in in it go first, while
    // the bridge and the log capture still exist.
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;
    engine::World world;
};

} // namespace

TEST_F(AppUpdatePluginTest, InitAndCheckUpdateReachTheChecker)
{
    AppUpdatePlugin* plugin = AppUpdatePlugin::GetInstance();
    ASSERT_NE(plugin, nullptr);
    plugin->Init();
    plugin->CheckUpdate("https://example.invalid/update?t={0}");

    const std::vector<engine::Json> inits = CallsOf("init");
    ASSERT_EQ(inits.size(), 1u);
    // The journal writes a Java object as its class name in angle brackets.
    EXPECT_EQ(inits[0]["args"][0], "<engine.player.GameActivity>");
    const std::vector<engine::Json> checks = CallsOf("checkUpdate");
    ASSERT_EQ(checks.size(), 1u);
    const std::string url = checks[0]["args"][0].get<std::string>();
    const std::string prefix = "https://example.invalid/update?t=";
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    ASSERT_EQ(url.rfind(prefix, 0), 0u);
    const long long millis = std::stoll(url.substr(prefix.size()));
    // The plug-in puts the current time in place of {0}. The bound rules out seconds, which have
    // only ten digits today where milliseconds have thirteen.
    EXPECT_GT(millis, 1'600'000'000'000LL) << "Unix milliseconds";
}

TEST_F(AppUpdatePluginTest, WithoutACheckerEveryCallIsLogged)
{
    // Set before the first GetInstance, because that is where the plug-in fetches its Java
    // checker. The plug-in still exists without one, and its later calls end in a logged null
    // pointer error instead of an exception.
    platform::java::JavaRegistry::FailNext(AppUpdatePlugin::JavaClassName, "GetInstance", "java.lang.Error: no checker");
    AppUpdatePlugin* plugin = AppUpdatePlugin::GetInstance();
    ASSERT_NE(plugin, nullptr);
    EXPECT_NO_THROW(plugin->Init());
    EXPECT_NO_THROW(plugin->CheckUpdate("u{0}"));
    EXPECT_TRUE(log.HasError({"AppUpdatePlugin", "java.lang.Error: no checker"}));
    EXPECT_TRUE(log.HasError({"AppUpdatePlugin.Init", "NullPointerException"}));
    EXPECT_TRUE(log.HasError({"AppUpdatePlugin.CheckUpdate", "NullPointerException"}));
}

TEST(IosUpdateConfigTest, DefaultsFillWhatTheDocumentLacks)
{
    testing_support::LogCapture log;
    IosUpdateConfig config;
    // The document sets two fields and carries one unknown member. The unknown one is ignored, and
    // the fields it lacks keep the defaults of the struct.
    ASSERT_TRUE(engine::FromJson(engine::Json::parse(R"({"updateOn": true, "newVersion": "1.2.3", "extra": 1})"), config, "update"));
    EXPECT_TRUE(config.updateOn);
    EXPECT_EQ(config.newVersion, "1.2.3");
    EXPECT_EQ(config.updateTitle, "更新版本");
    EXPECT_EQ(config.updateDesc, "发现新版本，是否更新?");
    EXPECT_FALSE(config.forceUpdate);
    EXPECT_EQ(config.updateURL, "");
    // Compares the exact text, so the order of the members and the unescaped Chinese characters
    // are part of the expected format.
    EXPECT_EQ(engine::ToJsonText(IosUpdateConfig{}),
              R"({"updateOn":false,"newVersion":"0.0","updateTitle":"更新版本","updateDesc":"发现新版本，是否更新?","forceUpdate":false,"updateURL":""})");
}
