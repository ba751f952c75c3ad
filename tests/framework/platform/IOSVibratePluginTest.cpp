/*
 * Drives vibrateShort through a sandboxed Java bridge and judges it by the calls that the bridge
 * writes to its journal. The plugin keeps its vibrator handle and last vibration time in statics,
 * so the fixture clears both before a test starts. Time passes through world.Step alone, which
 * makes the gaps between calls exact.
 */
#include "framework/platform/IOSVibratePlugin.h"

#include "platform/java/JavaRegistry.h"

#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using VeskGames::Utils::IOSVibratePlugin;

class IOSVibratePluginTest : public testing::Test {
protected:
    IOSVibratePluginTest()
    {
        IOSVibratePlugin::Vibrator = {};
        IOSVibratePlugin::lastVibrateTime = 0;
        world.Step(1.0);  // well past any interval since the clock's start
    }

    // The vibrate calls in the journal, as their millisecond arguments.
    std::vector<std::string> Vibrations() const
    {
        std::vector<std::string> found;
        for (const engine::Json& line : bridge.Journal()) {
            // Counts a call when it came back normally; lines for other members or outcomes are
            // skipped.
            if (line.value("member", "") == "vibrate" && line.value("outcome", "") == "returned") {
                found.push_back(line["args"][0].get<std::string>());
            }
        }
        return found;
    }

    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;
    engine::World world;
};

} // namespace

TEST_F(IOSVibratePluginTest, TwoVibrationsAFifthOfASecondApartVibrateOnce)
{
    IOSVibratePlugin::vibrateShort(30);
    world.Step(0.1);
    // Arrives 0.1 s after the accepted call and is dropped without a trace in the journal.
    IOSVibratePlugin::vibrateShort(40);
    EXPECT_EQ(Vibrations(), std::vector<std::string>{"30"});
    world.Step(0.15);
    // This is 0.25 s after the accepted call but 0.15 s after the dropped one. With an interval of
    // a fifth of a second, it passes because a dropped call does not restart the wait.
    IOSVibratePlugin::vibrateShort(50);
    EXPECT_EQ(Vibrations(), (std::vector<std::string>{"30", "50"})) << "0.25 s after the first";
}

TEST_F(IOSVibratePluginTest, APausedGameStillVibrates)
{
    // With a time scale of 0, scaled time stands still during the 0.5 s step, so an interval
    // measured in it would swallow the second call.
    engine::Time::SetTimeScale(0);
    IOSVibratePlugin::vibrateShort(30);
    world.Step(0.5);
    IOSVibratePlugin::vibrateShort(30);
    EXPECT_EQ(Vibrations().size(), 2u);
}

TEST_F(IOSVibratePluginTest, TheVibratorIsFetchedOnce)
{
    IOSVibratePlugin::vibrateShort(10);
    // 0.3 s gets the second call past the interval, so both calls reach the vibrator.
    world.Step(0.3);
    IOSVibratePlugin::vibrateShort(10);
    int fetches = 0;
    // The comparison adds 1 for a matching line and 0 otherwise.
    for (const engine::Json& line : bridge.Journal()) fetches += line.value("member", "") == "getSystemService";
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(IOSVibratePlugin::Vibrator.ClassName(), "android.os.Vibrator");
}

TEST_F(IOSVibratePluginTest, AFailingVibratorIsLoggedNotThrown)
{
    // The failure has to be armed before the call that is to meet it.
    platform::java::JavaRegistry::FailNext("android.os.Vibrator", "vibrate", "java.lang.SecurityException: no VIBRATE permission");
    EXPECT_NO_THROW(IOSVibratePlugin::vibrateShort(10));
    EXPECT_TRUE(log.HasError({"vibrateShort", "no VIBRATE permission"}));
    IOSVibratePlugin::vibrate();
    EXPECT_TRUE(IOSVibratePlugin::isAndroid);
}
