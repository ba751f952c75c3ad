/*
 * Drives the ad manager inside a small world over a fake ad source and checks loading, showing,
 * closing and storing. A test sets up the stage, calls Init, asks for a show, then plays the
 * network by calling the listener the fake received. Two records are compared: the adapter's
 * calls, which show what the manager asked of the source, and the journal, which shows what the
 * caller, the gate, the actions and the tracking heard. Both are often cleared midway so that a
 * comparison covers one step alone.
 */
#include "ads/AdManager.h"

#include "ads/AdShowListener.h"

#include "analytics/VeskDataTracker.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfig.h"
#include "framework/startup/AdInitialization.h"
#include "framework/utils/GameUtils.h"

#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "tests/support/FakeAdAdapter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using NewLogic::Config::GameConfig;
using testing_support::FakeAdAdapter;
using testing_support::FakeAdPolicy;
using VeskGames::ad::AdInfo;
using VeskGames::ad::AdManager;
using VeskGames::ad::AdShowListener;
using VeskGames::Config::AdConfig;
using Strings = std::vector<std::string>;

namespace {

// Both ad kinds are enabled so that a refused show comes from readiness and not from the
// configuration. The key is filled in so that the storage test can look for it in the preferences.
AdConfig Source(const char* adID)
{
    AdConfig config;
    config.adID = adID;
    config.enableReward = true;
    config.enableInterstitial = true;
    config.appKey = "sdk-key-123456";
    return config;
}

// A world with the ad manager over one fake source, a steady clock the test moves, and every
// tracking event, gate call and hook written to one journal in the order they happened.
struct AdStage {
    AdStage()
    {
        // Preferences are reached through static calls, so a configuration or counter left by
        // another test would change the results here. They are cleared again in the destructor.
        engine::Prefs::Use(nullptr);
        engine::Prefs::DeleteAll();
        // Reading the application configuration applies its log switch; the tests read the log.
        VeskGames::BuildTools::Config::AppConfig::Instance();
        engine::Log::SetEnabled(true);
        // With a zero interval the preload loops run just once. Tests that need repeats set
        // another value before Init, which passes this configuration on.
        config.adLoadInterval = 0;
        manager = &world.CreateObject("AdManager").AddComponent<AdManager>();
        // These functions hold a pointer to the stage, so it must not be copied or moved. The
        // policy is made on request, so a test can still change what it answers after
        // construction, as long as it does so before InitAd.
        manager->SetServices({
            .makePolicy = [this] { return std::make_unique<FakeAdPolicy>(adapter, used); },
            .trackEvent =
                [this](const std::string& name, const AdManager::Parameters* parameters) {
                    // An event without parameters gives just "event " and its name; with them,
                    // each follows as " key=value", as in "event CanShowReward canShow=False
                    // numCount=1".
                    std::string line = "event " + name;
                    if (parameters) {
                        for (const auto& [key, value] : *parameters) line += " " + key + "=" + value;
                    }
                    journal.push_back(line);
                },
            .rewardGate =
                [this](const AdInfo& info) {
                    // Written before the throw below, so a failing gate still shows that it was
                    // reached. The numbers are cut to whole ones: ecpm 7 and price 2 from
                    // "applovin" give "gate 7/2/applovin".
                    journal.push_back("gate " + std::to_string(static_cast<int>(info.ecpm)) + "/" +
                                      std::to_string(static_cast<int>(info.price)) + "/" + info.ad_source_id);
                    if (gateThrows) throw std::runtime_error("gate broke");
                },
            .now = [this] { return now; },
        });
        // Events the adapter tracks itself go into the same journal, so their order relative to
        // the manager's can be compared.
        adapter.track = [this](const std::string& name) { journal.push_back("event " + name); };
    }
    ~AdStage() { engine::Prefs::DeleteAll(); }

    // Starts the manager with one source. What it then uses is decided by the policy's answer in
    // used, not by this list alone.
    void Init() { manager->InitAd(std::vector<AdConfig>{Source("max")}, config); }
    // The game's listener for one show: each ending writes to the journal.
    std::shared_ptr<AdShowListener> CallerListener(const std::string& name)
    {
        auto listener = std::make_shared<AdShowListener>();
        // A close without information is written as "null", while a zero record with no source
        // gives "0/". The tests rely on this difference between interstitial and rewarded closes.
        listener->onCloseListener.Add([this, name](const std::string&, const std::optional<AdInfo>& info) {
            journal.push_back(name + " close " + (info ? std::to_string(static_cast<int>(info->ecpm)) + "/" + info->ad_source_id : "null"));
            if (callerThrows) throw std::runtime_error("caller broke");
        });
        listener->onDissmissListener.Add([this, name](const std::string&) { journal.push_back(name + " dismiss"); });
        listener->onErrorListener.Add([this, name](const std::string&, const std::string& message) {
            journal.push_back(name + " error " + message);
        });
        return listener;
    }
    // The clock moves before the world steps, so code running in a frame sees that frame's time.
    // The small margin keeps rounding in the sum from adding a step: 31.5 seconds makes 126 steps.
    void Frames(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 0.25) {
            now += std::chrono::milliseconds(250);
            world.Step(0.25);
        }
    }
    Strings Calls(const std::string& prefix) const
    {
        Strings found;
        for (const std::string& call : adapter.calls) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        }
        return found;
    }

    testing_support::LogCapture log;
    FakeAdAdapter adapter;  // before the world: the manager's policy refers to it
    std::optional<std::vector<AdConfig>> used = std::vector<AdConfig>{Source("max")};
    GameConfig config;
    std::chrono::steady_clock::time_point now{};
    Strings journal;
    // Both switches are read when the call happens, so a test may set them at any point before the
    // close.
    bool gateThrows = false;
    bool callerThrows = false;
    // Members are destroyed in reverse order, so the world and its manager go while the clock, the
    // journal and the log they reach are still alive.
    engine::World world;
    // Not owned: the component belongs to the world.
    AdManager* manager = nullptr;
};

} // namespace

TEST(AdManagerTest, WithoutUsableAdSourcesTheGameGoesOnWithoutAds)
{
    struct Case {
        const char* name;
        std::optional<std::vector<AdConfig>> adConfigs;
        std::optional<std::vector<AdConfig>> used;  // what the policy answers
    };
    const Case cases[] = {
        {"adConfigs missing", std::nullopt, std::vector<AdConfig>{}},
        {"adConfigs empty", std::vector<AdConfig>{}, std::vector<AdConfig>{}},
        {"only unknown adIDs", std::vector<AdConfig>{Source("nosuchnetwork")}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdStage s;
        // An empty answer is not in itself what leaves the manager without an adapter: with a
        // known source configured, the same answer keeps one, as a later test shows.
        s.used = c.used;
        s.manager->InitAd(c.adConfigs, s.config);
        EXPECT_TRUE(s.log.HasError({"AdAdapter is Null!"}));
        EXPECT_FALSE(s.manager->HasAdapter());
        EXPECT_FALSE(s.manager->canShowRewardAd(true));
        EXPECT_FALSE(s.manager->canShowInterstitialAd());
        // A show request is tracked even with no adapter, so its event comes before the error the
        // caller hears.
        s.manager->ShowRewardBasedVideoWithKey(s.CallerListener("game"), "getGold");
        s.manager->ShowInterstitialWithKey(s.CallerListener("game"), "WinMenu");
        s.manager->showBannerAd();
        s.manager->showSplash();
        EXPECT_FALSE(s.manager->isShowReward);
        EXPECT_FALSE(s.manager->isShowInterstitial);
        EXPECT_TRUE(s.adapter.calls.empty());
        EXPECT_FALSE(engine::Prefs::HasKey(AdManager::SAVE_CONFIG_NAME));
        // The caller hears that nothing is coming, instead of waiting for a close.
        EXPECT_EQ(s.journal, (Strings{"event RewardVideo_ReqeustShow", "game error no rewarded video is ready",
                                      "event Interstitial_RequestShow", "game error no interstitial is ready"}));
    }
}

TEST(AdManagerTest, EachPreloadLoopRunsOnceAtStartWhenTheIntervalIsZero)
{
    AdStage s;
    s.config.adLoadInterval = 0;
    s.Init();
    // Eighty frames pass without a second round, so zero means no repeat rather than a repeat in
    // every frame.
    s.Frames(20);
    EXPECT_EQ(s.adapter.calls, (Strings{"preload interstitial", "preload image interstitial", "preload reward"}));
}

TEST(AdManagerTest, AThrowingSourceDoesNotEndThePreloadLoops)
{
    AdStage s;
    s.config.adLoadInterval = 4;
    s.adapter.throwOnPreload = true;
    s.Init();
    // The source fails only during the first round, which runs inside Init. Four seconds later the
    // loops come round again and find it working.
    s.adapter.throwOnPreload = false;
    s.Frames(4);
    EXPECT_TRUE(s.log.HasError({"the rewarded preload failed", "the network is down"}));
    EXPECT_EQ(s.Calls("preload reward"), Strings{"preload reward"});
}

TEST(AdManagerTest, ALoadThatNeverAnswersTimesOutAndTheFirstPreloadAfterThirtySecondsLoadsAgain)
{
    struct Case {
        int loadTimeout;
        double reloadAt;  // seconds: the first 4 s preload at or after the time-out
    };
    // 0 takes the default time-out, so a silent network never blocks loading for good.
    const Case cases[] = {{30, 32}, {0, 60}};
    // With a limit of 30 the rounds at 4, 8 and so on up to 28 seconds come too early, and 32 is
    // the first that may load. With the default, the round at 60 does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadTimeout);
        AdStage s;
        s.config.adLoadInterval = 4;
        // The busy state reads the stage's clock, so the time-out and the preload rounds advance
        // together in Frames.
        s.adapter.rewardBusy.emplace(c.loadTimeout, [&s] { return s.now; });
        s.Init();
        EXPECT_EQ(s.Calls("preload reward"), Strings{"preload reward"});
        // Stops half a second short of the round. In the first case that is 31.5 seconds, already
        // past the limit, so the time-out takes effect at a preload round and not by itself.
        s.Frames(c.reloadAt - 0.5);
        EXPECT_EQ(s.Calls("preload reward"), Strings{"preload reward"});
        EXPECT_TRUE(std::find(s.journal.begin(), s.journal.end(), "event RewardBusyTimeout") == s.journal.end());
        s.Frames(0.5);
        EXPECT_EQ(s.Calls("preload reward"), (Strings{"preload reward", "preload reward"}));
        // The event is tracked once, by the round that clears the stale load.
        EXPECT_EQ(s.journal, Strings{"event RewardBusyTimeout"});
    }
}

TEST(AdManagerTest, ARewardedCloseRunsTheCallerThenTheGateThenTheCloseActions)
{
    AdStage s;
    s.config.preloadAdAfterClose = true;
    s.Init();
    // Drops the preloads made at the start, so the list compared at the end holds just the show
    // and what followed its close.
    s.adapter.calls.clear();
    s.adapter.ready.reward = true;
    // Despite the name, a second call adds to the first: both actions run, in the order they were
    // set.
    s.manager->SetRewardCloseAction([&s] { s.journal.push_back("close action 1"); });
    s.manager->SetRewardCloseAction([&s] { s.journal.push_back("close action 2"); });
    s.manager->ShowRewardBasedVideoWithKey(s.CallerListener("game"), "getGold");
    EXPECT_TRUE(s.manager->isShowReward);
    s.journal.clear();
    // The network gives no close information: everyone gets zeros.
    s.adapter.rewardListener->onClose("unit-1", std::nullopt);
    EXPECT_EQ(s.journal, (Strings{"game close 0/", "gate 0/0/", "close action 1", "close action 2"}));
    // The flag is down and a single new preload has been asked for, so the manager's own closing
    // work ran along with the listeners.
    EXPECT_FALSE(s.manager->isShowReward);
    EXPECT_EQ(s.adapter.calls, (Strings{"show reward getGold", "preload reward"}));
}

TEST(AdManagerTest, AFailingStepOfARewardedCloseSkipsNothingElse)
{
    struct Case {
        const char* name;
        bool callerThrows;
        bool gateThrows;
        bool actionThrows;
    };
    const Case cases[] = {
        {"caller", true, false, false},
        {"gate", false, true, false},
        {"first close action", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdStage s;
        s.config.preloadAdAfterClose = true;
        s.callerThrows = c.callerThrows;
        s.gateThrows = c.gateThrows;
        s.Init();
        s.adapter.calls.clear();
        s.adapter.ready.reward = true;
        s.manager->SetRewardCloseAction([&s, &c] {
            // Recorded before the throw, so the journal is the same in all three cases and a
            // skipped step would show as a gap.
            s.journal.push_back("close action 1");
            if (c.actionThrows) throw std::runtime_error("action broke");
        });
        s.manager->SetRewardCloseAction([&s] { s.journal.push_back("close action 2"); });
        s.manager->ShowRewardBasedVideoWithKey(s.CallerListener("game"), "getGold");
        s.journal.clear();
        // The caller's entry prints ecpm and source, the gate's adds the price: "7/applovin"
        // against "7/2/applovin".
        s.adapter.rewardListener->onClose("unit-1", AdInfo(7, 2, "applovin"));
        EXPECT_EQ(s.journal, (Strings{"game close 7/applovin", "gate 7/2/applovin", "close action 1", "close action 2"}));
        // The exception is not swallowed silently; it must leave an error in the log.
        EXPECT_FALSE(s.log.Errors().empty());
        EXPECT_FALSE(s.manager->isShowReward);
        EXPECT_EQ(s.adapter.calls, (Strings{"show reward getGold", "preload reward"}));
    }
}

TEST(AdManagerTest, EveryEndingOfAShowClosesItOutOnceAndReachesTheCaller)
{
    struct Case {
        const char* name;
        Strings endings;  // what the network reports, in order
        Strings heard;    // what the caller, the gate and the actions get
    };
    // On a rewarded show "close" carries the reward and "dismiss" means the ad went away. They may
    // come in either order, and a reward arriving after the dismiss still reaches the caller, the
    // gate and the action. A repeated ending is heard once, and without a "close" the gate and the
    // action do not run.
    const Case cases[] = {
        {"reward then hide", {"close", "dismiss"}, {"game close 0/", "gate 0/0/", "close action", "game dismiss"}},
        {"hide then reward", {"dismiss", "close"}, {"game dismiss", "game close 0/", "gate 0/0/", "close action"}},
        {"reward twice", {"close", "close", "dismiss"}, {"game close 0/", "gate 0/0/", "close action", "game dismiss"}},
        {"closed before the reward", {"dismiss", "dismiss"}, {"game dismiss"}},
        {"failed to display", {"error", "dismiss"}, {"game error code 5", "game dismiss"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdStage s;
        s.config.preloadAdAfterClose = true;
        s.Init();
        s.adapter.calls.clear();
        s.adapter.ready.reward = true;
        s.manager->SetRewardCloseAction([&s] { s.journal.push_back("close action"); });
        s.manager->ShowRewardBasedVideoWithKey(s.CallerListener("game"), "getGold");
        s.journal.clear();
        for (const std::string& ending : c.endings) {
            if (ending == "close") s.adapter.rewardListener->onClose("unit-1", std::nullopt);
            if (ending == "dismiss") s.adapter.rewardListener->onDissmiss("unit-1");
            if (ending == "error") s.adapter.rewardListener->onError("unit-1", "code 5");
            // Checked after each ending: the first one already takes the ad off screen, and later
            // ones must not change that.
            EXPECT_FALSE(s.manager->isShowReward);
        }
        EXPECT_EQ(s.journal, c.heard);
        // The manager's own close-out (the preload after close) ran once.
        EXPECT_EQ(s.adapter.calls, (Strings{"show reward getGold", "preload reward"}));
    }
}

TEST(AdManagerTest, ALateEndingOfAnEarlierShowLeavesTheShowOnScreenAlone)
{
    AdStage s;
    s.Init();
    s.adapter.ready.interstitial = true;
    s.manager->ShowInterstitialWithKey(s.CallerListener("first"), "WinMenu");
    // The second show replaces the listener held by the adapter, so the first is kept here to
    // report its ending late.
    const std::shared_ptr<AdShowListener> first = s.adapter.interstitialListener;
    const std::uint64_t firstToken = s.manager->CurrentInterstitialShow();
    s.manager->ShowInterstitialWithKey(s.CallerListener("second"), "GameOver");
    // Each show gets its own token, which lets an ending be matched to the show it belongs to.
    EXPECT_NE(s.manager->CurrentInterstitialShow(), firstToken);
    s.journal.clear();
    first->onDissmiss("unit-2");
    // The late dismiss belongs to the first show, so the flag, which now stands for the second,
    // has to stay up.
    EXPECT_TRUE(s.manager->isShowInterstitial);
    s.adapter.interstitialListener->onClose("unit-2", std::nullopt);
    EXPECT_FALSE(s.manager->isShowInterstitial);
    // The earlier show still ends for its own caller, who continues in its close.
    EXPECT_EQ(s.journal, (Strings{"first dismiss", "first close null", "second close null"}));
}

TEST(AdManagerTest, OneListenerServesSeveralShows)
{
    AdStage s;
    s.Init();
    s.adapter.ready.reward = true;
    // The same listener object goes through both rounds. Anything the first show left attached to
    // it would run again in the second and appear as extra lines in the journal.
    const std::shared_ptr<AdShowListener> listener = s.CallerListener("game");
    s.journal.clear();
    for (int show = 0; show < 2; ++show) {
        s.manager->ShowRewardBasedVideoWithKey(listener, "getGold");
        s.adapter.rewardListener->onClose("unit-1", std::nullopt);
    }
    EXPECT_EQ(s.journal, (Strings{"event RewardVideo_ReqeustShow", "game close 0/", "gate 0/0/",
                                  "event RewardVideo_ReqeustShow", "game close 0/", "gate 0/0/"}));
}

TEST(AdManagerTest, EveryEndingOfAnInterstitialLetsTheCallerContinueOnce)
{
    struct Case {
        const char* name;
        Strings endings;
        Strings heard;
    };
    // Unlike a rewarded show, a dismiss or an error alone also gives the caller a close, with null
    // information, because the caller continues the game from its close. After a real close the
    // dismiss is passed on but adds no second close.
    const Case cases[] = {
        {"closed", {"close", "dismiss"}, {"game close 3/net", "close action", "game dismiss"}},
        {"only hidden", {"dismiss"}, {"game dismiss", "game close null", "close action"}},
        {"failed to display", {"error"}, {"game error code 9", "game close null", "close action"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdStage s;
        s.config.preloadAdAfterClose = true;
        s.Init();
        s.adapter.calls.clear();
        s.adapter.ready.interstitial = true;
        s.manager->SetInterstitialCloseAction([&s] { s.journal.push_back("close action"); });
        s.manager->ShowInterstitialWithKey(s.CallerListener("game"), "WinMenu");
        EXPECT_TRUE(s.manager->isShowInterstitial);
        s.journal.clear();
        for (const std::string& ending : c.endings) {
            if (ending == "close") s.adapter.interstitialListener->onClose("unit-2", AdInfo(3, 1, "net"));
            if (ending == "dismiss") s.adapter.interstitialListener->onDissmiss("unit-2");
            if (ending == "error") s.adapter.interstitialListener->onError("unit-2", "code 9");
        }
        EXPECT_FALSE(s.manager->isShowInterstitial);
        EXPECT_EQ(s.journal, c.heard);
        // Closing an interstitial preloads both kinds, the plain one and the image one, once each.
        EXPECT_EQ(s.adapter.calls, (Strings{"show interstitial WinMenu", "preload interstitial", "preload image interstitial"}));
    }
}

TEST(AdManagerTest, TheNativeSlotIsPlacedOverItsPlaceholderInScreenPixels)
{
    struct Case {
        const char* name;
        engine::Vector2 anchoredPosition;  // canvas units from the centre, y up
        const char* request;
        bool offScreen;
    };
    // 1080x1920 over the 720x1280 design: 1.5 screen pixels per design pixel; a 300x250
    // placeholder is 450x375 on screen, and the bound of 10 insets it.
    const Case cases[] = {
        {"centred", {0, 0}, "show native 325,783 440x365 level", false},
        {"below the screen", {0, -1000}, "show native 325,2283 440x365 level", true},
    };
    // Centred, the 450x375 box starts at 540 - 225 = 315 and 960 - 187.5 = 772.5, with y counted
    // down from the top. The bound adds 10 to each, giving 325 and 782.5, rounded to 783, and
    // takes 10 off each side length. The second case lies 1000 units lower, which is 1500 pixels:
    // 783 + 1500 = 2283, beyond the height of 1920.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdStage s;
        // The size is static state shared with other tests, so it is put back further down once
        // the requests have been made.
        engine::Screen::SetSize(1080, 1920);
        s.Init();
        s.adapter.calls.clear();
        engine::SceneObject& canvasObject = s.world.CreateObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::RectTransform>().Stretch();
        auto& placeholder = s.world.CreateObject("NativeHolder", &canvasObject).AddComponent<engine::RectTransform>();
        placeholder.sizeDelta = {300, 250};
        placeholder.anchoredPosition = c.anchoredPosition;
        EXPECT_EQ(AdManager::GetCancas(placeholder), canvasObject.GetComponent<engine::Canvas>());
        s.manager->showNative(placeholder, 10, 2, "level");
        s.manager->hideNative();
        // Takes no arguments: the manager has to remember the last request, and the adapter must
        // receive exactly the same one again.
        s.manager->showLastNative();
        engine::Screen::SetSize(720, 1280);
        EXPECT_EQ(s.adapter.calls, (Strings{c.request, "hide native", c.request}));
        EXPECT_TRUE(s.manager->isShowingNative);
        // A position off the screen is reported as an error, yet the request still goes to the
        // adapter unchanged.
        EXPECT_EQ(s.log.HasError({"原生的播放位置可能有误！请及时修复"}), c.offScreen);
    }
}

TEST(AdManagerTest, BeforeTheStartTheStoredConfigurationDrivesThePreSplashOnce)
{
    AdStage s;
    AdConfig stored = Source("max");
    stored.enableSplash = true;
    stored.splashID = "splash-1";
    stored.app_id = "app-9";
    // Init is not called in this test, so the values the splash action receives can come only from
    // the stored configuration.
    s.manager->SaveConfig(stored);
    Strings splashes;
    s.manager->SetPreSplashAction([&](const std::string& splashID, const std::string& app_id, const std::string& slot_id,
                                      const std::string& adsourceId) {
        splashes.push_back(splashID + "|" + app_id + "|" + slot_id + "|" + adsourceId);
    });
    s.manager->PreProcess();
    // The second call must not start another splash, hence one entry in the list.
    s.manager->PreProcess();
    // Fields that were not set arrive as empty text, which leaves the last two places between the
    // bars blank.
    EXPECT_EQ(splashes, Strings{"splash-1|app-9||"});
    EXPECT_TRUE(s.manager->isFirstShowSplash);
    ASSERT_TRUE(s.manager->firstAdConfig);
    EXPECT_EQ(s.manager->firstAdConfig->splashID, "splash-1");
}

TEST(AdManagerTest, AShowWithNothingReadyNeverMarksAnAdOnScreen)
{
    AdStage s;
    s.Init();
    s.adapter.calls.clear();
    int showActions = 0;
    s.manager->SetRewardShowAction([&] { ++showActions; });
    s.manager->ShowRewardBasedVideoWithKey(s.CallerListener("game"), "getGold");
    // A null listener is allowed: the request is tracked, and there is nobody to tell that nothing
    // is ready.
    s.manager->ShowImageInterstitialWithKey(nullptr, "WinMenu");
    EXPECT_FALSE(s.manager->isShowReward);
    EXPECT_FALSE(s.manager->isShowInterstitial);
    // The show action belongs to an ad that really appears, so a refused request must not run it.
    EXPECT_EQ(showActions, 0);
    EXPECT_TRUE(s.adapter.calls.empty());
    EXPECT_EQ(engine::Prefs::GetInt(AdManager::RewardShowCountKey), 1) << "requests are counted";
    EXPECT_EQ(s.journal, (Strings{"event RewardVideo_ReqeustShow", "game error no rewarded video is ready",
                                  "event ImageInterstitial_RequestShow"}));
}

TEST(AdManagerTest, AShowThatThrowsStillClosesOutAndTellsTheCaller)
{
    AdStage s;
    s.Init();
    s.adapter.ready.reward = true;
    // The ad is reported ready but showing it throws, so the manager has already chosen to show
    // when the failure comes.
    s.adapter.throwOnShow = true;
    s.manager->ShowRewardBasedVideoWithKey(s.CallerListener("game"), "getGold");
    EXPECT_FALSE(s.manager->isShowReward);
    // The exception's message reaches the caller as an ordinary error, after the event for the
    // request, so the last entry is the one to check.
    EXPECT_EQ(s.journal.back(), "game error the player crashed");
}

TEST(AdManagerTest, ReadinessStreaksCountRepeatedAnswers)
{
    AdStage s;
    s.config.preloadBeforeCheck = true;
    s.Init();
    s.adapter.calls.clear();
    // The count grows while the answer repeats and starts again at 1 when it changes: two refusals
    // give 1 and 2, then the first success gives 1. Just the two refusals ask for a preload.
    for (bool answer : {false, false, true}) {
        s.adapter.ready.reward = answer;
        EXPECT_EQ(s.manager->canShowRewardAd(true), answer);
    }
    EXPECT_EQ(s.journal, (Strings{"event CanShowReward canShow=False numCount=1", "event CanShowReward canShow=False numCount=2",
                                  "event CanShowReward canShow=True numCount=1"}));
    EXPECT_EQ(s.adapter.calls, (Strings{"preload reward", "preload reward"}));
    // Without tracking: the streak moves on, but no event and no preload.
    s.journal.clear();
    s.adapter.calls.clear();
    s.adapter.ready.reward = false;
    EXPECT_FALSE(s.manager->canShowRewardAd(false));
    // The answer changed from true to false, so the streak restarted at 1 even though nothing was
    // tracked.
    EXPECT_EQ(s.manager->rewardShowCount, 1);
    EXPECT_FALSE(s.manager->isLastRewardCanShow);
    EXPECT_TRUE(s.journal.empty());
    EXPECT_TRUE(s.adapter.calls.empty());
    // The interstitial check always tracks, and preloads after its event.
    s.manager->canShowInterstitialAd();
    EXPECT_EQ(s.journal, Strings{"event CanShowInterstitial canShow=False numCount=1"});
    EXPECT_EQ(s.adapter.calls, (Strings{"preload interstitial", "preload image interstitial"}));
}

TEST(AdManagerTest, TheSplashWaitsTheConfiguredMinutesOnTheSteadyClock)
{
    AdStage s;
    s.config.ReenterAdTime = 10;
    s.Init();
    s.adapter.calls.clear();
    s.manager->showSplash();
    s.now += std::chrono::minutes(9) + std::chrono::seconds(59);
    // One second short of ten minutes, so this call shows nothing. It must not restart the wait
    // either, or the call one second later would be refused too.
    s.manager->showSplash();
    EXPECT_EQ(s.adapter.calls, Strings{"show splash"});
    s.now += std::chrono::seconds(1);
    // Exactly ten minutes after the first splash: the limit itself is enough.
    s.manager->showSplash();
    EXPECT_EQ(s.adapter.calls, (Strings{"show splash", "show splash"}));
    EXPECT_TRUE(s.manager->isFirstShowSplash);
}

TEST(AdManagerTest, TheFirstConfigurationIsStoredWithoutItsKeyAndReadBack)
{
    AdStage s;
    s.Init();
    // Goes through the stored text rather than the manager's memory, so it shows what a later
    // start would find.
    const std::optional<AdConfig> stored = AdManager::LoadPreferencesConfig();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->adID, "max");
    EXPECT_TRUE(stored->enableReward);
    EXPECT_EQ(stored->appKey, "");
    // The raw stored text is searched as well, because an empty appKey after reading would not
    // show whether the key had been written under another name.
    EXPECT_EQ(engine::Prefs::GetString(AdManager::SAVE_CONFIG_NAME).find("sdk-key"), std::string::npos);
}

TEST(AdManagerTest, AStoredConfigurationThatDoesNotParseCountsAsAbsent)
{
    struct Case {
        const char* stored;
        bool logged;
    };
    // Empty text counts as nothing stored and is not logged. "[1, 2]" is valid JSON but not an
    // object, so it is refused and logged just like the broken text.
    const Case cases[] = {{"", false}, {"{not json", true}, {"[1, 2]", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        AdStage s;
        // Set after the stage is built, because its constructor clears the preferences.
        engine::Prefs::SetString(AdManager::SAVE_CONFIG_NAME, c.stored);
        EXPECT_FALSE(AdManager::LoadPreferencesConfig());
        EXPECT_EQ(s.log.HasError({"解析本地广告配置出错"}), c.logged);
    }
}

TEST(AdManagerTest, AnEmptyListOfSourcesInUseKeepsTheAdapterButStoresNothing)
{
    AdStage s;
    // The policy works but names no source in use, so there is no first configuration to store.
    // The adapter is kept all the same.
    s.used = std::vector<AdConfig>{};
    s.manager->InitAd(std::vector<AdConfig>{Source("max")}, s.config);
    EXPECT_TRUE(s.manager->HasAdapter());
    EXPECT_FALSE(engine::Prefs::HasKey(AdManager::SAVE_CONFIG_NAME));
}

TEST(AdManagerTest, ABannerAskedForBeforeTheStartIsShownAtTheStart)
{
    AdStage s;
    s.manager->showBannerAd();
    EXPECT_TRUE(s.adapter.calls.empty());
    s.Init();
    // The request made before the start is remembered and served first, ahead of the opening
    // preloads.
    EXPECT_EQ(s.adapter.calls.front(), "show banner");
    s.manager->hideBanner();
    EXPECT_FALSE(s.manager->isShowBanner);
    EXPECT_EQ(s.adapter.calls.back(), "hide banner");
}

TEST(AdManagerTest, ThePlayersTokenAndDeviceIdAreMaskedInTheExtraInfoLog)
{
    AdStage s;
    engine::Prefs::SetString(VeskGames::Utils::GameUtils::CommonUtils_PlayerToken, "tok-SECRET-998877");
    engine::Prefs::SetString(VeskGames::Utils::GameUtils::CommonUtils_PlayerID, "4455667788");
    const std::string extra = s.manager->getExtraInfo();
    // The returned text has to carry the real values for whoever uses it; the masking applies to
    // the log line alone.
    EXPECT_NE(extra.find(R"("token": "tok-SECRET-998877")"), std::string::npos) << extra;
    EXPECT_NE(extra.find(R"("userId": "4455667788")"), std::string::npos) << extra;
    EXPECT_TRUE(s.log.Contains("GroMoreAdAdapter: extra="));
    // Looks for a fragment from the middle of the token, so masking that hid just its ends would
    // fail here.
    EXPECT_FALSE(s.log.Contains("SECRET"));
    EXPECT_FALSE(s.log.Contains("4455667788"));
}

TEST(AdManagerTest, TheStartUpSeamMakesTheManagerWhenNoneExistsAndUnknownSourcesLeaveItWithoutAds)
{
    testing_support::LogCapture log;
    engine::Prefs::Use(nullptr);
    VeskGames::BuildTools::Config::AppConfig::Instance();
    engine::Log::SetEnabled(true);
    // A plain world instead of the stage, which would already hold a manager and leave nothing for
    // the start-up to create.
    engine::World world;
    GameConfig config;
    config.adLoadInterval = 0;
    AdManager::InstallStartupHook();
    // The call reports success even though no source is usable: having no ads does not count as a
    // failed start.
    EXPECT_TRUE(AdInitialization::InitAd(std::vector<AdConfig>{Source("nosuchnetwork")}, config));
    AdInitialization::Clear();
    AdManager* made = world.FindObjectOfType<AdManager>();
    // Stops the test here if no manager was made, since the lines below dereference the pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Object().Name(), "(singleton) VeskGames.ad.AdManager");
    EXPECT_TRUE(log.HasError({"AdAdapter is Null![adID=nosuchnetwork]"}));
    EXPECT_FALSE(made->HasAdapter());
    EXPECT_FALSE(made->canShowRewardAd(true));
    engine::Prefs::DeleteAll();
}

TEST(AdManagerTest, TheStartUpSeamStartsTheManagerOnce)
{
    AdStage s;
    AdManager::InstallStartupHook();
    EXPECT_TRUE(AdInitialization::InitAd(std::vector<AdConfig>{Source("max")}, s.config));
    // The repeated start also returns true, but it just logs a warning. A second set of preload
    // loops would show as another "preload reward" below.
    EXPECT_TRUE(AdInitialization::InitAd(std::vector<AdConfig>{Source("max")}, s.config));
    AdInitialization::Clear();
    // The locked access found the manager of the world; it started once.
    EXPECT_TRUE(s.manager->HasAdapter());
    EXPECT_EQ(s.Calls("preload reward"), Strings{"preload reward"});
    EXPECT_TRUE(s.log.Contains(engine::LogLevel::Warning, "the ad manager is started once"));
}

TEST(AdManagerTest, TheEventServerSinkKeepsItsBatchWhileAnAdIsOnScreen)
{
    AdStage s;
    // Declared before the sink, so the folder is still there when the sink is destroyed.
    testing_support::TempFolder folder;
    std::unique_ptr<VeskGames::Tracking::VeskDataTracker> sink = VeskGames::Tracking::VeskDataTracker::Create({.dataFolder = folder.Path()});
    AdManager::InstallStartupHook();
    AdInitialization::Clear();
    s.Init();
    s.adapter.ready.reward = true;
    s.manager->ShowRewardBasedVideoWithKey(nullptr, "getGold");
    sink->OnApplicationFocus(false);
    // Losing the focus while an ad is on screen is not treated as going to the background; the
    // same call after the ad has gone is.
    EXPECT_FALSE(s.log.Contains("=======后台======="));
    // The show was requested without a listener, yet the adapter holds one: the manager hands over
    // its own, and through it learns that the ad has ended.
    s.adapter.rewardListener->onDissmiss("unit-1");
    sink->OnApplicationFocus(false);
    EXPECT_TRUE(s.log.Contains("=======后台======="));
}
