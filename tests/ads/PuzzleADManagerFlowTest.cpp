// The facade as the game drives it: the ad manager over the mediation source and its desktop
// SDK, one rewarded video preloaded, shown, counted down and closed.
#include "ads/PuzzleADManager.h"

#include "ads/AdAdapterRegistry.h"
#include "ads/AdManager.h"
#include "ads/AdPolicyDef.h"
#include "ads/CompositeAdAdapter.h"
#include "ads/MaxAdAdapter.h"

#include "framework/config/GameConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/events/VeskBroadcastEvent.h"
#include "framework/thread/MainThreadDispatcher.h"
#include "platform/ads/MaxSdk.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using NewLogic::PuzzleADManager;
using VeskGames::ad::AdInfo;
using VeskGames::ad::AdManager;
using VeskGames::ad::MaxAdAdapter;
using VeskGames::Config::AdConfig;
using Strings = std::vector<std::string>;

// One journal collects lines from the source, the manager, the facade and the broadcast events, so
// the order between these layers can be checked and not just their separate results.
TEST(PuzzleADManagerFlowTest, ARewardedVideoAtGetGoldIsGrantedOnceAfterItsCountdownWithGateThenCloseActions)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox sandbox(testing_support::SampleDeviceProfile());
    engine::World world;
    // The dispatcher has to be there before the ad source starts, because the flow below depends
    // on SDK callbacks being handled as the world steps.
    ASSERT_NE(VeskGames::Thread::MainThreadDispatcher::Instance(), nullptr);
    Strings journal;
    // Borrowed pointer, filled in when the registry's factory runs. The policy owns the source, so
    // this is good only as long as that policy lives.
    MaxAdAdapter* source = nullptr;
    VeskGames::ad::AdAdapterRegistry registry;
    registry.Register("MaxAdAdapter", [&] {
        auto made = std::make_unique<MaxAdAdapter>(MaxAdAdapter::Services{
            .trackEvent = [&journal](const std::string& name, const VeskGames::Tracking::TrackParameters*) {
                journal.push_back("event " + name);
            }});
        // The script goes in before the source is handed over, so it is in place for the first
        // load. It sets a half second countdown and the network name checked at the end.
        made->Sdk().SetUnitScript("reward-unit", {.showSeconds = 0.5f, .revenue = 0.03, .networkName = "DeskNet"});
        // The address is taken before the return moves ownership away.
        source = made.get();
        return made;
    });
    auto& manager = world.CreateObject("AdManager").AddComponent<AdManager>();
    manager.SetServices({
        .makePolicy = [&registry] { return std::make_unique<VeskGames::ad::CompositeAdAdapter>(VeskGames::ad::AdPolicyDef{.registry = &registry}); },
        .trackEvent = [&journal](const std::string& name, const AdManager::Parameters*) { journal.push_back("event " + name); },
        .rewardGate = [&journal](const AdInfo& info) { journal.push_back("gate " + info.ad_source_id); },
    });
    manager.SetRewardCloseAction([&journal] { journal.push_back("close action"); });
    auto& facade = world.CreateObject("PuzzleADManager").AddComponent<PuzzleADManager>();
    // The facade gets this test's manager through a callback, which ties the two objects together
    // explicitly.
    facade.SetServices({.manager = [&manager] { return &manager; },
                        .showToast = [&journal](std::string_view text) { journal.push_back("toast " + std::string(text)); },
                        .networkReachable = {}});
    auto shown = VeskBroadcastEvent::VKShowRewardEvent.Subscribe([&journal] { journal.push_back("VKShowRewardEvent"); });
    auto clicked = VeskBroadcastEvent::VKClickRewardEvent.Subscribe([&journal] { journal.push_back("VKClickRewardEvent"); });

    NewLogic::Config::GameConfig config;
    config.adLoadInterval = 0;
    AdConfig max;
    max.adID = "max";
    max.appKey = "max-sdk-key-0123456789";
    max.enableReward = true;
    max.rewardID = "reward-unit";
    manager.InitAd(std::vector<AdConfig>{max}, config);
    // InitAd must have built the policy and, through the registry, the source; everything below
    // dereferences this pointer.
    ASSERT_NE(source, nullptr);
    // Each frame first waits for the SDK's callbacks and then steps the world by a tenth of a
    // second, so a callback is ready before the step that handles it.
    const auto pump = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            source->Sdk().WaitForCallbacks();
            world.Step(0.1);
        }
    };
    pump(3);

    int granted = 0;
    std::optional<AdInfo> grantedInfo;
    // The callback counts its calls and keeps a copy of the info, so a second grant would show up
    // as well as a missing one.
    ASSERT_TRUE(facade.ShowRewardVideo("getGold", [&](const std::optional<AdInfo>& info) {
        ++granted;
        grantedInfo = info;
        journal.push_back("reward granted");
    }, true));
    pump(1);
    source->Sdk().ClickShownAd();
    pump(1);
    EXPECT_FALSE(source->Sdk().CloseShownAd());  // the countdown still runs
    EXPECT_EQ(granted, 0);
    // Two frames, 0.2 seconds, had passed when the close was refused. Eight more bring it to 1.0,
    // well beyond the 0.5 of the script.
    pump(8);
    ASSERT_TRUE(source->Sdk().CloseShownAd());
    // Closing only starts the end of the show; the reward, the gate and the close action arrive
    // over the next frames.
    pump(3);
    EXPECT_FALSE(source->Sdk().CloseShownAd());  // nothing is left to close

    EXPECT_EQ(granted, 1);
    ASSERT_TRUE(grantedInfo);
    // The network name from the unit script comes back as the source id, and the gate line below
    // carries the same name.
    EXPECT_EQ(grantedInfo->ad_source_id, "DeskNet");
    EXPECT_EQ(facade.failedShowCount, 0);
    EXPECT_FALSE(manager.isShowReward);
    // The player hears the reward before the gate counts the close and the close actions run.
    Strings order;
    for (const std::string& line : journal) {
        // Only lines with a fixed place in the sequence are kept; rfind with position 0 acts as a
        // test for a prefix. The tracking events are checked below just for being present.
        if (line == "reward granted" || line == "close action" || line.rfind("gate ", 0) == 0 || line.rfind("VK", 0) == 0) {
            order.push_back(line);
        }
    }
    EXPECT_EQ(order, (Strings{"VKShowRewardEvent", "VKClickRewardEvent", "reward granted", "gate DeskNet", "close action"}));
    // Names are compared character for character, so these have to match the strings the code
    // sends.
    for (const char* event : {"event RewardVideo_ReqeustShow", "event Max_RewardedVideo_Show", "event Max_RewardedVideo_Click",
                              "event Max_RewardedVideo_ismiss"}) {
        SCOPED_TRACE(event);
        EXPECT_NE(std::find(journal.begin(), journal.end(), event), journal.end());
    }
    // The broadcast events are static and outlive this test, while the handlers refer to the local
    // journal, so both subscriptions must end before it goes away.
    shown->Release();
    clicked->Release();
}
