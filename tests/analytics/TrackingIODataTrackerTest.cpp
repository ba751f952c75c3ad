/*
 * Checks when the tracking sink starts the ReYun SDK: inside init, at a later manual start, or not
 * at all. A table drives one tracker per row through init, doManualInit and three tracking calls,
 * then compares the SDK state, a stored flag, the SDK journal and the log. A second test runs the
 * start-up hook and looks for the sink in the shared tracking manager.
 */
#include "analytics/TrackingIODataTracker.h"

#include "analytics/DataTrackingManager.h"

#include "framework/config/AppConfig.h"
#include "framework/utils/GameUtils.h"

#include "platform/analytics/ReYunTrackingSdk.h"

#include "tests/support/AppConfigResource.h"
#include "tests/support/SinkStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VeskGames::BuildTools::Config::AppConfig;
using VeskGames::Utils::GameUtils;

TEST(TrackingIODataTrackerTest, StartsAtInitOnlyWithAKeyAndWithoutManualStart)
{
    // The first two rows share one key and differ in manualInit only: the first starts inside
    // init, the second waits for doManualInit(true).
    struct Case {
        const char* key;
        bool manualInit;
        bool startedAtInit;
        bool startedManually;
    };
    const Case cases[] = {
        {"reyun-key-0123456789", false, true, true},
        {"reyun-key-0123456789", true, false, true},
        {"", false, false, false},
        {"", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key '" << c.key << "' manual " << c.manualInit);
        testing_support::SinkStage stage;
        AppConfig config;
        config.trackingIOKey = c.key;
        config.trackingIOManualInit = c.manualInit;
        TrackingIODataTracker tracker(config);
        tracker.init("");
        EXPECT_EQ(tracker.ReYun().isInit(), c.startedAtInit);
        EXPECT_EQ(engine::Prefs::GetInt(GameUtils::CommonUtils_TRACKIOSEND), c.startedAtInit ? 1 : 0);
        tracker.doManualInit(true);
        EXPECT_EQ(tracker.ReYun().isInit(), c.startedManually);
        tracker.login();
        tracker.register_();
        tracker.trackEvent("Level_Start", "", nullptr, nullptr);
        // Read after the tracking calls, so it also shows that none of them starts an SDK that
        // stayed off.
        const auto inits = stage.Journal(platform::analytics::ReYunTrackingSdk::JournalFileName, "init");
        EXPECT_EQ(inits.empty(), !c.startedManually);
        EXPECT_FALSE(stage.log.Contains("reyun-key-0123456789"));
        EXPECT_FALSE(stage.log.Contains(GameUtils::GetAccount()));
        EXPECT_EQ(stage.log.Contains("tracking Register:"), c.startedManually);
    }
}

TEST(TrackingIODataTrackerTest, TheStartUpHookRegistersTheSinkWithTheTrackingManager)
{
    testing_support::SinkStage stage;
    testing_support::AppConfigResource resource(R"({"trackingIOKey": "reyun-key-0123456789", "debug": true})");
    auto& manager = VeskGames::Tracking::DataTrackingManager::Instance();
    TrackingIODataTracker::OnStartupBeforeFirstScene();
    EXPECT_TRUE(manager.HasTracker(typeid(TrackingIODataTracker)));
    // The manager is reached through a static accessor, so its object is destroyed, and a frame
    // run, while the stage's world still exists.
    stage.world.Destroy(&manager.Object());
    stage.Frame();
}
