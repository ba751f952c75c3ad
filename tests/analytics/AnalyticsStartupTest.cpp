#include "analytics/AnalyticsStartup.h"

#include "analytics/DataTrackingManager.h"
#include "analytics/RewardAdCloseHandler.h"

#include "framework/config/GameConfigHelper.h"
#include "framework/events/TrackEventHook.h"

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
