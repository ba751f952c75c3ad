/*
 * Checks the tracking and preload helpers of GameplayConstants: milestones sent once or on every
 * call, a throwing event sink, and a preload guarded by a static switch. TrackStage gives each
 * case empty preferences and a hook that writes sent events as text, and undoes both afterwards.
 * That clean-up matters because the preferences, the hook and the switch are global and would
 * otherwise carry over into the next case.
 */
#include "ads/GameplayConstants.h"

#include "ads/AdManager.h"
#include "ads/PuzzleADManager.h"

#include "framework/config/AppConfig.h"
#include "framework/events/TrackEventHook.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using NewLogic::GameplayConstants;
using NewLogic::TrackIOExpand;
using VeskGames::Tracking::TrackEventHook;
using Strings = std::vector<std::string>;

namespace {

// Preferences in memory and every sent event written as "name key=value ...".
struct TrackStage {
    TrackStage()
    {
        engine::Prefs::Use(nullptr);
        // A mark left from an earlier case would make a first milestone count as already sent.
        engine::Prefs::DeleteAll();
        VeskGames::BuildTools::Config::AppConfig::Instance();
        engine::Log::SetEnabled(true);
        // The hook keeps a pointer to this stage, so the destructor has to clear it before the
        // members go.
        TrackEventHook::Set([this](const std::string& name, const TrackEventHook::Parameters* parameters) {
            // Thrown before anything is recorded, so a failing sink leaves the sent list empty.
            if (hookThrows) throw std::runtime_error("the sink broke");
            std::string line = name;
            if (parameters) {
                for (const auto& [key, value] : *parameters) line += " " + key + "=" + value;
            }
            sent.push_back(line);
        });
    }
    ~TrackStage()
    {
        TrackEventHook::Clear();
        engine::Prefs::DeleteAll();
        GameplayConstants::OpenPreloadADIngoreReady = false;
    }

    testing_support::LogCapture log;
    Strings sent;
    bool hookThrows = false;
};

} // namespace

TEST(GameplayConstantsTest, AFirstMilestoneIsSentOncePerInstallOtherwiseEveryTime)
{
    const GameplayConstants::Parameters parameters{{"position", "getGold"}};
    struct Case {
        TrackIOExpand key;
        bool isFirst;
        Strings sent;  // after three calls
    };
    const Case cases[] = {
        {TrackIOExpand::RewardAd_10, true, {"RewardAd_10 position=getGold"}},
        {TrackIOExpand::RewardAd_20, true, {"RewardAd_20 position=getGold"}},
        {TrackIOExpand::RewardAd_5, false,
         {"RewardAd_5 position=getGold", "RewardAd_5 position=getGold", "RewardAd_5 position=getGold"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameplayConstants::EventName(c.key));
        TrackStage s;
        // Three calls tell the two modes apart: a first milestone yields one line, a repeatable
        // one yields three.
        for (int i = 0; i < 3; ++i) GameplayConstants::TrackIOExpand(c.key, c.isFirst, &parameters);
        EXPECT_EQ(s.sent, c.sent);
        // The event name doubles as the preference key. A first milestone leaves 1 there as its
        // sent mark; a repeatable one leaves no mark and reads 0.
        EXPECT_EQ(engine::Prefs::GetInt(GameplayConstants::EventName(c.key)), c.isFirst ? 1 : 0);
    }
}

TEST(GameplayConstantsTest, AFailingSinkIsLoggedAndNothingEscapes)
{
    TrackStage s;
    s.hookThrows = true;
    EXPECT_NO_THROW(GameplayConstants::TrackIOExpand(TrackIOExpand::RewardAd_15, false, nullptr));
    // The log entry must carry both the fixed marker and the exception's own text.
    EXPECT_TRUE(s.log.HasError({"=========trackTIPSError============", "the sink broke"}));
}

TEST(GameplayConstantsTest, PreloadIgnoringReadinessAsksTheManagerOnlyWhenSwitchedOn)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        TrackStage s;
        engine::World world;
        // The facade is never handed to GameplayConstants; the preload call has to find it by
        // itself.
        auto& facade = world.CreateObject("PuzzleADManager").AddComponent<NewLogic::PuzzleADManager>();
        bool asked = false;
        // Only the request for the manager is of interest. Returning null ends the matter there,
        // so the preload must also cope with having no manager.
        facade.SetServices({.manager = [&]() -> VeskGames::ad::AdManager* {
                                asked = true;
                                return nullptr;
                            },
                            .showToast = {},
                            .networkReachable = {}});
        GameplayConstants::OpenPreloadADIngoreReady = on;
        GameplayConstants::preloadADIngoreReady();
        EXPECT_EQ(asked, on);
    }
}
