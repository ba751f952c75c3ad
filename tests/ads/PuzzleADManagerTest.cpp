/*
 * Drives the puzzle game's ad facade through an AdManager whose one source is a fake adapter. A
 * test builds a FacadeStage, sets the adapter's ready flags and asks the facade for an ad; it then
 * plays the ad network's part by calling the listener that the adapter kept. Toasts, broadcasts
 * and reward callbacks land in one journal, so comparing it checks their order as well as their
 * presence. A listener exists only after a successful show, so the ask has to come before any
 * onClose or onAdShow.
 */
#include "ads/PuzzleADManager.h"

#include "ads/AdManager.h"
#include "ads/AdShowListener.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/events/VeskBroadcastEvent.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include "tests/support/FakeAdAdapter.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using NewLogic::PuzzleADManager;
using NewLogic::Config::GameConfig;
using testing_support::FakeAdAdapter;
using testing_support::FakeAdPolicy;
using VeskGames::ad::AdInfo;
using VeskGames::ad::AdManager;
using VeskGames::Config::AdConfig;
using Strings = std::vector<std::string>;

namespace {

// The facade over a started ad manager with one fake source; toasts, broadcasts and the game's
// callbacks all go to one journal.
struct FacadeStage {
    FacadeStage()
    {
        engine::Prefs::Use(nullptr);
        // Preferences are shared by the whole process, so they are emptied here and again in the
        // destructor to keep one test's values out of the next.
        engine::Prefs::DeleteAll();
        // Reading the application configuration applies its log switch; the tests read the log.
        VeskGames::BuildTools::Config::AppConfig::Instance();
        engine::Log::SetEnabled(true);
        // The helper gets the address of config, not a snapshot. That is why a test can change
        // rewardADTipsCount after the stage is built and the facade still sees it, and why the
        // destructor must take the pointer back before config dies.
        VeskGames::Config::GameConfigHelper::SetGameConfig(&config);
        config.adLoadInterval = 0;
        manager = &world.CreateObject("AdManager").AddComponent<AdManager>();
        manager->SetServices({.makePolicy = [this] { return std::make_unique<FakeAdPolicy>(adapter, used); },
                              .trackEvent = [](const std::string&, const AdManager::Parameters*) {},
                              .rewardGate = [](const AdInfo&) {},
                              .now = {},
                              .nativeSize = {},
                              .installReenterListener = {}});
        AdConfig source;
        source.adID = "max";
        source.enableReward = true;
        source.enableInterstitial = true;
        manager->InitAd(std::vector<AdConfig>{source}, config);
        facade = &world.CreateObject("PuzzleADManager").AddComponent<PuzzleADManager>();
        // The lambdas read the stage when they are called, so setting networkUp after construction
        // changes what the next miss sees.
        facade->SetServices({.manager = [this] { return manager; },
                             .showToast = [this](std::string_view text) { journal.push_back("toast " + std::string(text)); },
                             .networkReachable = [this] { return networkUp; }});
        subscriptions.push_back(VeskBroadcastEvent::VKShowRewardEvent.Subscribe([this] { journal.push_back("VKShowRewardEvent"); }));
        subscriptions.push_back(VeskBroadcastEvent::VKClickRewardEvent.Subscribe([this] { journal.push_back("VKClickRewardEvent"); }));
    }
    ~FacadeStage()
    {
        // The broadcast events are static and outlive the stage. A subscription left in place
        // would call a lambda holding a dangling this.
        for (const auto& subscription : subscriptions) subscription->Release();
        VeskGames::Config::GameConfigHelper::SetGameConfig(nullptr);
        engine::Prefs::DeleteAll();
    }

    // Returns whether a show began. The callback writes its line only when the ad answers: an
    // AdInfo with source "applovin" gives "reward applovin", an empty optional gives "reward
    // null".
    bool AskReward(bool needTips)
    {
        return facade->ShowRewardVideo("getGold", [this](const std::optional<AdInfo>& info) {
            journal.push_back("reward " + (info ? info->ad_source_id : std::string("null")));
        }, needTips);
    }

    testing_support::LogCapture log;
    FakeAdAdapter adapter;
    std::optional<std::vector<AdConfig>> used = std::vector<AdConfig>(1);
    GameConfig config;
    bool networkUp = true;
    Strings journal;
    // Declared after the adapter, config and journal and so destroyed before them, because its
    // components hold lambdas that reach into those members.
    engine::World world;
    AdManager* manager = nullptr;
    PuzzleADManager* facade = nullptr;
    std::vector<std::unique_ptr<vesk::uiframework::IRelease>> subscriptions;
};

// The source's show calls, in order.
Strings Shows(const FakeAdAdapter& adapter)
{
    Strings found;
    for (const std::string& call : adapter.calls) {
        // With a start position of 0, rfind can match only at index 0, which makes this a prefix
        // test.
        if (call.rfind("show ", 0) == 0) found.push_back(call);
    }
    return found;
}

} // namespace

// No ad is ready in any case, so all six asks are misses. The hint depends on the network state
// while the count of misses is below rewardADTipsCount; once the count reaches it, the loading
// hint is used even offline.
TEST(PuzzleADManagerTest, MissedRewardedVideosHintByNetworkStateUntilTheTipsCountThenKeepTheLoadingHint)
{
    const std::string loading = std::string("toast ") + PuzzleADManager::LoadingTip;
    const std::string offline = std::string("toast ") + PuzzleADManager::NetworkErrorTip;
    struct Case {
        const char* name;
        bool networkUp;
        int tipsCount;
        Strings toasts;
    };
    // With a count of 5, offline misses 1 to 4 give the network hint and misses 5 and 6 the
    // loading hint. With a count of 2, just the first miss gives the network hint.
    const Case cases[] = {
        {"offline, default count", false, 5, {offline, offline, offline, offline, loading, loading}},
        {"online", true, 5, {loading, loading, loading, loading, loading, loading}},
        {"offline, count 2", false, 2, {offline, loading, loading, loading, loading, loading}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FacadeStage s;
        s.networkUp = c.networkUp;
        s.config.rewardADTipsCount = c.tipsCount;
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(s.AskReward(true));
        EXPECT_EQ(s.journal, c.toasts);
        // The count is not capped at the tips count, and online misses raise it too.
        EXPECT_EQ(s.facade->failedShowCount, 6);
        EXPECT_TRUE(Shows(s.adapter).empty());
    }
}

// The first miss asks for tips and raises the count to 1. The second passes needTips false, so it
// adds no toast and the count stays at 1.
TEST(PuzzleADManagerTest, WithoutTipsAMissShowsNothingAndLeavesTheCount)
{
    FacadeStage s;
    s.networkUp = false;
    EXPECT_FALSE(s.AskReward(true));
    EXPECT_FALSE(s.AskReward(false));
    EXPECT_EQ(s.journal, Strings{std::string("toast ") + PuzzleADManager::NetworkErrorTip});
    EXPECT_EQ(s.facade->failedShowCount, 1);
}

// The tips count is 2, so a third miss in a row would give the loading hint. Getting the network
// hint after a shown video proves that counting restarted from zero.
TEST(PuzzleADManagerTest, AShownVideoResetsTheCountSoTheNextMissStartsAgain)
{
    FacadeStage s;
    s.networkUp = false;
    s.config.rewardADTipsCount = 2;
    EXPECT_FALSE(s.AskReward(true));
    EXPECT_FALSE(s.AskReward(true));  // from the count on: the loading hint
    s.adapter.ready.reward = true;
    EXPECT_TRUE(s.AskReward(true));
    EXPECT_EQ(s.facade->failedShowCount, 0);
    s.adapter.rewardListener->onClose("unit-1", std::nullopt);
    s.adapter.ready.reward = false;
    // The close above wrote "reward null"; clearing leaves the journal with just the toast of the
    // next miss.
    s.journal.clear();
    EXPECT_FALSE(s.AskReward(true));
    EXPECT_EQ(s.facade->failedShowCount, 1);
    EXPECT_EQ(s.journal, Strings{std::string("toast ") + PuzzleADManager::NetworkErrorTip});
}

TEST(PuzzleADManagerTest, ARewardedShowRaisesTheBroadcastsAndGrantsOnClose)
{
    FacadeStage s;
    s.adapter.ready.reward = true;
    ASSERT_TRUE(s.AskReward(false));
    EXPECT_EQ(Shows(s.adapter), Strings{"show reward getGold"});
    ASSERT_TRUE(s.adapter.rewardListener);
    s.adapter.rewardListener->onAdShow("unit-1");
    s.adapter.rewardListener->onAdClicked("unit-1");
    // The journal holds exactly these two lines, so the reward callback has not run before the
    // close.
    EXPECT_EQ(s.journal, (Strings{"VKShowRewardEvent", "VKClickRewardEvent"}));
    s.adapter.rewardListener->onClose("unit-1", AdInfo(12, 0.012, "applovin"));
    EXPECT_EQ(s.journal.back(), "reward applovin");
}

// Both requests pass a callback that counts. The final value of 1 shows that the refused request
// never ran its own and that the close ran the second one once.
TEST(PuzzleADManagerTest, InterstitialsAreRefusedWhenNotReadyAndContinueTheCallerOnClose)
{
    FacadeStage s;
    int continued = 0;
    EXPECT_FALSE(s.facade->ShowInterstitialVideo("WinMenu", [&] { ++continued; }));
    EXPECT_TRUE(Shows(s.adapter).empty());
    s.adapter.ready.interstitial = true;
    ASSERT_TRUE(s.facade->ShowInterstitialVideo("WinMenu", [&] { ++continued; }));
    EXPECT_EQ(Shows(s.adapter), Strings{"show interstitial WinMenu"});
    s.adapter.interstitialListener->onClose("unit-2", std::nullopt);
    EXPECT_EQ(continued, 1);
}

TEST(PuzzleADManagerTest, NullCallbacksAreAllowed)
{
    FacadeStage s;
    s.adapter.ready.reward = true;
    s.adapter.ready.interstitial = true;
    ASSERT_TRUE(s.facade->ShowRewardVideo("AdLife", nullptr, false));
    s.adapter.rewardListener->onClose("unit-1", std::nullopt);
    ASSERT_TRUE(s.facade->ShowInterstitialVideo("GameOver", nullptr));
    s.adapter.interstitialListener->onClose("unit-2", std::nullopt);
    // A callback failure that was caught and logged instead of thrown would still be found here.
    EXPECT_FALSE(s.log.Has(engine::LogLevel::Error, {"failed"}));
}

// The world holds no music object, so the lookup fails. The call has to log the error and return,
// not throw into the game.
TEST(PuzzleADManagerTest, SetBackMusicWithoutAMusicObjectLogsAndGoesOn)
{
    FacadeStage s;
    s.facade->SetBackMusic(true);
    EXPECT_TRUE(s.log.HasError({"SetBackMusicError"}));
}
