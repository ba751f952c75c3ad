/*
 * Calls ThinkingDataPlugin through JavaClass by its class name, as game code would reach a Java
 * plugin, and checks the plugin's own journal. Tracking before init is refused but journaled, and
 * init needs an activity. The bridge keeps a second journal, which must not reveal the arguments
 * either.
 */
#include "platform/analytics/ThinkingDataPlugin.h"

#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"

#include "tests/support/JavaBridgeSandbox.h"

#include <gtest/gtest.h>

#include <string>

using platform::analytics::ThinkingDataPlugin;

namespace {

std::vector<engine::Json> Journal(const testing_support::JavaBridgeSandbox& bridge)
{
    return platform::JsonLinesJournal::Read(bridge.Folder() / ThinkingDataPlugin::JournalFileName);
}

platform::java::JavaObject Activity()
{
    return platform::java::JavaClass("engine.player.GamePlayer").GetStatic<platform::java::JavaObject>("currentActivity");
}

} // namespace

TEST(ThinkingDataPluginTest, JournalsInitAndTracksWithPersonalMembersMasked)
{
    testing_support::JavaBridgeSandbox bridge;
    const platform::java::JavaClass plugin(ThinkingDataPlugin::ClassName);
    // Comes before init, so it yields the first journal line with the outcome "not initialised".
    plugin.CallStatic("track", std::string("early"), std::string("{}"));
    plugin.CallStatic("init", Activity(), std::string("td-app-id-0001"), std::string("https://td.example"),
                      std::string("code@a1b2c3d4e5f60718"));
    // The amount is given once as a number and once as a string; both are masked by the length of
    // their text, three characters for 0.3.
    plugin.CallStatic("track", std::string("Withdraw"),
                      std::string(R"({"appcode":"code","withdrawalAmount":0.3,"withdrawalAmountString":"0.3"})"));
    // Properties that do not parse are not copied into the journal; it records that they were no
    // object and their length, eight characters here.
    plugin.CallStatic("userSet", std::string("not json"));

    const auto lines = Journal(bridge);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["outcome"], "not initialised");
    EXPECT_EQ(lines[1]["call"], "init");
    EXPECT_EQ(lines[1]["distinctId"], "code***(21)");
    EXPECT_EQ(lines[1]["appId"], "td-a***(14)");
    EXPECT_EQ(lines[2]["properties"],
              (engine::Json{{"appcode", "code"}, {"withdrawalAmount", "***(3)"}, {"withdrawalAmountString", "***(3)"}}));
    EXPECT_EQ(lines[2]["outcome"], "sent");
    EXPECT_EQ(lines[3]["properties"], (engine::Json{{"notAnObject", true}, {"length", 8}}));
    // The bridge's own journal shows the calls, but none of their arguments in clear.
    const std::string bridgeText = engine::Json(bridge.Journal()).dump();
    // The user id is searched without its "code@" prefix, so a partly masked copy that still held
    // the id would be found.
    EXPECT_EQ(bridgeText.find("a1b2c3d4e5f60718"), std::string::npos);
}

TEST(ThinkingDataPluginTest, InitWithoutAnActivityThrowsAsTheSdkWould)
{
    testing_support::JavaBridgeSandbox bridge;
    const platform::java::JavaClass plugin(ThinkingDataPlugin::ClassName);
    // A default-constructed JavaObject takes the place of the activity. The other arguments are
    // filled in, so the missing activity is what the call has to object to.
    EXPECT_THROW(plugin.CallStatic("init", platform::java::JavaObject(), std::string("id"), std::string("url"), std::string("u")),
                 platform::java::JavaException);
}
