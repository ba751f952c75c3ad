/*
 * Runs the analytics start-up as a game would: BeforeFirstScene, loading a scene, AfterFirstScene,
 * then one frame. It checks that the tracking manager exists before the scene, outlives the scene
 * load and gets its sinks in a fixed order. The manager, the configuration helper and the reward
 * handler are shared by the process, so both tests take them down at the end.
 */
#include "analytics/AnalyticsStartup.h"

#include "analytics/DataTrackingManager.h"
#include "analytics/RewardAdCloseHandler.h"

#include "framework/config/GameConfigHelper.h"
#include "framework/events/TrackEventHook.h"
#include "framework/startup/InstallAttribution.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using VeskGames::Tracking::AnalyticsStartup;
using VeskGames::Tracking::DataTrackingManager;

TEST(AnalyticsStartupTest, TheManagerIsInPlaceBeforeTheFirstSceneAndSurvivesIt)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;
    engine::Prefs::Use(nullptr);
    engine::World world;
    world.Scenes().Register("first", [](engine::World& w) { w.CreateObject("first-root"); });

    AnalyticsStartup::BeforeFirstScene();
    EXPECT_TRUE(DataTrackingManager::IsInstantiated());
    EXPECT_TRUE(VeskGames::Tracking::TrackEventHook::IsSet()) << "framework code can send events from the first scene on";
    world.LoadScene("first");
    AnalyticsStartup::AfterFirstScene();
    // EnterGame is sent from the manager's first frame, so without this step the log line checked
    // below would be missing.
    world.Step(0.02);
    ASSERT_TRUE(DataTrackingManager::IsInstantiated());
    EXPECT_EQ(DataTrackingManager::Instance().Object().Name(), "DataTrackingManager");
    EXPECT_TRUE(log.Contains("trackEvent:EnterGame"));

    world.Destroy(&DataTrackingManager::Instance().Object());
    world.Step(0.02);
    VeskGames::Config::GameConfigHelper::Reset();  // the gate subscribed to the configuration events
    RewardAdCloseHandler::Reset();
    engine::Prefs::DeleteAll();
}

TEST(AnalyticsStartupTest, SinksRegisterInTheStartUpOrderAndTheStartUpCanAskAdjust)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;
    engine::Prefs::Use(nullptr);
    engine::World world;
    world.Scenes().Register("first", [](engine::World& w) { w.CreateObject("first-root"); });

    AnalyticsStartup::BeforeFirstScene();
    world.LoadScene("first");
    AnalyticsStartup::AfterFirstScene();
    world.Step(0.02);
    std::vector<std::string> registered;
    for (const std::string& line : log.Messages(engine::LogLevel::Info)) {
        // The prefix is 31 characters long, so substr(31) leaves just the type name, for example
        // "AdjustDataTracker".
        if (line.rfind("Tracker Register Success Type =", 0) == 0) registered.push_back(line.substr(31));
    }
    const std::vector<std::string> expected = {"VeskGames.Tracking.VeskDataTracker", "AdjustDataTracker",
                                               "TrackingIODataTracker"};
    // Stops the test when fewer than three sinks registered, since begin() + 3 below would run
    // past the end. Further sinks may follow; the first three alone have a checked order.
    ASSERT_GE(registered.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(registered.begin(), registered.begin() + 3), expected);
    // The return value is what counts here; the callback ignores any answer.
    EXPECT_TRUE(InstallAttribution::AskAdjust([](bool) {}));

    AnalyticsStartup::Shutdown();
    world.Destroy(&DataTrackingManager::Instance().Object());
    world.Step(0.02);
    VeskGames::Config::GameConfigHelper::Reset();
    RewardAdCloseHandler::Reset();
    engine::Prefs::DeleteAll();
}
