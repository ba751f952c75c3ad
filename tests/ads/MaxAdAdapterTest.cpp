/*
 * Runs the MAX ad source against a scripted SDK and checks what comes out: listener calls, tracked
 * events, revenue records, log lines and the SDK's own journal of calls. Make builds a source, a
 * test then preloads or shows, and Pump or Run brings the SDK's callbacks over to the main thread;
 * checks made before that would see nothing. Two kinds of time are in play: load time-outs and
 * error reports follow the settable clock, while the ad countdown and banner reload follow the
 * frames. The last test puts the same source under the ad manager to check the order in which the
 * parties are told.
 */
#include "ads/MaxAdAdapter.h"

#include "ads/AdAdapterRegistry.h"
#include "ads/AdLoadListener.h"
#include "ads/AdManager.h"
#include "ads/AdPolicyDef.h"
#include "ads/AdShowListener.h"
#include "ads/AdSources.h"
#include "ads/CompositeAdAdapter.h"

#include "framework/config/GameConfig.h"
#include "framework/thread/MainThreadDispatcher.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/MaxSdk.h"
#include "platform/journal/JsonLinesJournal.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using VeskGames::Config::AdConfig;
using VeskGames::ad::AdDetailInfo;
using VeskGames::ad::AdInfo;
using VeskGames::ad::AdLoadListener;
using VeskGames::ad::AdShowListener;
using VeskGames::ad::AdType;
using VeskGames::ad::MaxAdAdapter;

namespace {

struct TrackedEvent {
    std::string name;
    // Held by value, because the tracking callback passes only a pointer, which may be null.
    VeskGames::Tracking::TrackParameters parameters;
    bool operator==(const TrackedEvent&) const = default;
    // GoogleTest finds this by argument type and uses it to print the event when a comparison
    // fails.
    friend void PrintTo(const TrackedEvent& event, std::ostream* out)
    {
        *out << event.name;
        for (const auto& [key, value] : event.parameters) *out << " " << key << "=" << value;
    }
};

// Rewarded and interstitial ads are switched on. Banner, native and splash have unit IDs but stay
// off until a test sets their flag.
AdConfig MaxConfig()
{
    AdConfig config;
    config.adID = "max";
    config.appKey = "max-sdk-key-0123456789";
    config.enableReward = true;
    config.enableInterstitial = true;
    config.rewardID = "reward-unit";
    config.interstitialID = "inter-unit";
    config.bannerID = "banner-unit";
    config.nativeID = "mrec-unit";
    config.splashID = "open-unit";
    return config;
}

// A show listener that writes what it hears as "event unit [detail]" lines.
std::shared_ptr<AdShowListener> Recording(std::vector<std::string>& heard)
{
    // Each handler keeps a reference to the list, so the list must live as long as events can
    // still arrive.
    auto listener = std::make_shared<AdShowListener>();
    listener->onAdShowListener.Add([&heard](const std::string& unit) { heard.push_back("show " + unit); });
    listener->onAdClickedListener.Add([&heard](const std::string& unit) { heard.push_back("click " + unit); });
    listener->onErrorListener.Add([&heard](const std::string& unit, const std::string& message) {
        heard.push_back("error " + unit + " " + message);
    });
    listener->onDissmissListener.Add([&heard](const std::string& unit) { heard.push_back("dismiss " + unit); });
    listener->onCloseListener.Add([&heard](const std::string& unit, const std::optional<AdInfo>& info) {
        // std::to_string prints six decimals, so a price of 0.02 from DeskNet reads "close
        // reward-unit 0.020000 DeskNet".
        heard.push_back("close " + unit + (info ? " " + std::to_string(info->price) + " " + info->ad_source_id : " none"));
    });
    return listener;
}

class MaxAdAdapterTest : public testing::Test {
protected:
    // A missing dispatcher stops the test here, before any source tries to post callbacks to it.
    void SetUp() override { ASSERT_NE(VeskGames::Thread::MainThreadDispatcher::Instance(), nullptr); }

    // A source of its own for each call, with a fresh data folder (so a fresh SDK journal).
    MaxAdAdapter& Make(const AdConfig& config, const std::vector<std::pair<std::string, platform::ads::AdUnitScript>>& scripts = {})
    {
        // Order matters when a test calls Make again in a loop: the old source goes first, one
        // frame lets its scene objects disappear, and only then is the sandbox beneath them
        // replaced.
        adapter.reset();
        world.Step(1.0 / 60.0);  // the last source's objects go
        sandbox.reset();
        sandbox.emplace(testing_support::SampleDeviceProfile());
        // The callbacks read the fixture's members at the time of each call, so a test can move
        // the clock or change isBannerWanted after Make and the running source notices.
        adapter = std::make_unique<MaxAdAdapter>(MaxAdAdapter::Services{
            .trackEvent = [this](const std::string& name, const VeskGames::Tracking::TrackParameters* parameters) {
                events.push_back({name, parameters ? *parameters : VeskGames::Tracking::TrackParameters{}});
            },
            .onRevenue = [this](const AdDetailInfo& record) { revenue.push_back(record); },
            .isBannerWanted = [this] { return isBannerWanted; },
            .now = [this] { return now; },
            .nativeOrigin = [] { return MaxAdAdapter::NativeOrigin{.left = 120, .top = 700}; },
        });
        // Scripts must be in place before init, because init can already start a load, as it does
        // for the splash.
        for (const auto& [unit, script] : scripts) adapter->Sdk().SetUnitScript(unit, script);
        adapter->init(config.appID, config.appKey, config);
        Pump();
        return *adapter;
    }

    // Lets the SDK deliver, then the dispatcher run what it posted.
    void Pump(int frames = 2)
    {
        // Waiting comes before the step: the SDK has then posted its callbacks, and the frame runs
        // them. The second round catches what the first one set off.
        for (int i = 0; i < frames; ++i) {
            adapter->Sdk().WaitForCallbacks();
            world.Step(1.0 / 60.0);
        }
    }
    // Real seconds of frames (the overlay's countdown and the banner's reload wait run on them).
    void Run(double seconds)
    {
        // Steps of a tenth of a second, so Run(1.2) makes about twelve. The closing Pump adds two
        // short frames, which is why checks near a deadline leave some margin.
        for (double passed = 0; passed < seconds; passed += 0.1) {
            adapter->Sdk().WaitForCallbacks();
            world.Step(0.1);
        }
        Pump();
    }
    void Preload(const std::string& extra = "")
    {
        // The false leaves readiness respected, so a ready ad makes this call skip its load.
        adapter->preloadRewardVideoAd(true, loadListener, false, extra);
        Pump();
    }
    std::vector<engine::Json> Journal(std::string_view call) const
    {
        std::vector<engine::Json> found;
        // Each Make starts a new journal, so counts taken from it cover the current source alone,
        // in the order the calls were made.
        for (engine::Json& line : platform::JsonLinesJournal::Read(adapter->Sdk().JournalPath())) {
            if (line["call"] == call) found.push_back(std::move(line));
        }
        return found;
    }
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const TrackedEvent& event : events) names.push_back(event.name);
        return names;
    }
    bool Logged(std::string_view text) const { return log.Has(engine::LogLevel::Info, {text}); }

    // Declared first and so destroyed last, which keeps the capture alive while the other members
    // shut down.
    testing_support::LogCapture log;
    engine::World world;
    std::optional<testing_support::JavaBridgeSandbox> sandbox;
    std::vector<TrackedEvent> events;
    std::vector<AdDetailInfo> revenue;
    std::vector<std::string> loadErrors;
    // Shared by the preloads of a test. It writes to loadErrors, which is declared above it and
    // therefore already exists.
    std::shared_ptr<AdLoadListener> loadListener = [this] {
        auto listener = std::make_shared<AdLoadListener>();
        listener->onErrorListener.Add([this](const std::string& unit, const std::string& message) { loadErrors.push_back(unit + " " + message); });
        return listener;
    }();
    bool isBannerWanted = true;
    // Moves only when a test assigns it, so time-outs of a minute are checked without waiting.
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    std::unique_ptr<MaxAdAdapter> adapter;  // last: goes before the world and the sandbox
};

TEST_F(MaxAdAdapterTest, ARewardedVideoWatchedToItsRewardShowsRewardsClosesWithTheRevenueAndDismisses)
{
    // The countdown lasts one second; the Run(1.2) below carries the ad past it, so the reward is
    // earned before the close.
    Make(MaxConfig(), {{"reward-unit", {.showSeconds = 1.0f, .revenue = 0.02, .networkName = "DeskNet"}}});
    Preload();
    ASSERT_TRUE(adapter->canShowRewardAd());
    std::vector<std::string> heard;
    adapter->showRewardVideo(Recording(heard), "getGold");
    Pump();
    adapter->Sdk().ClickShownAd();
    Run(1.2);
    ASSERT_TRUE(adapter->Sdk().CloseShownAd());
    Pump();

    // Close carries the revenue and comes before dismiss. A caller that pays out on close has
    // therefore done so by the time the ad is reported gone.
    EXPECT_EQ(heard, (std::vector<std::string>{"show reward-unit", "click reward-unit", "close reward-unit 0.020000 DeskNet",
                                               "dismiss reward-unit"}));
    // The key given to showRewardVideo travels as the position of each event and, below, as the
    // placement of the revenue record.
    const VeskGames::Tracking::TrackParameters position{{"position", "getGold"}};
    EXPECT_EQ(events, (std::vector<TrackedEvent>{{"Max_RewardedVideo_Show", position},
                                                 {"Max_RewardedVideo_Click", position},
                                                 {"Max_RewardedVideo_ismiss", position}}));
    // One record for one show, although the ad was also clicked, closed and dismissed.
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].AdFormat(), AdType::REWARDED);
    EXPECT_EQ(revenue[0].AdUnitIdentifier(), "reward-unit");
    EXPECT_EQ(revenue[0].NetworkName(), "DeskNet");
    EXPECT_EQ(revenue[0].Placement(), "getGold");
    EXPECT_DOUBLE_EQ(revenue[0].Revenue(), 0.02);
    EXPECT_TRUE(Logged("MaxRewardCallback OnRewardedAdReceivedRewardEvent isReward:"));
    // The hide freed the receiver: the next preload loads at once.
    Preload();
    EXPECT_TRUE(adapter->canShowRewardAd());
}

TEST_F(MaxAdAdapterTest, ARewardedVideoClosedBeforeItsRewardOnlyDismisses)
{
    // Thirty seconds of countdown, of which only a few frames will pass, so the reward cannot be
    // earned.
    Make(MaxConfig(), {{"reward-unit", {.showSeconds = 30.0f}}});
    Preload();
    std::vector<std::string> heard;
    adapter->showRewardVideo(Recording(heard), "Win");
    Pump();
    // Removing the overlay object ends the ad early, without going through CloseShownAd.
    world.Destroy(world.Find(platform::ads::AdOverlay::ObjectName));
    Pump(3);
    // No close line: for a rewarded video, close stands for an earned reward, while dismiss comes
    // either way.
    EXPECT_EQ(heard, (std::vector<std::string>{"show reward-unit", "dismiss reward-unit"}));
}

TEST_F(MaxAdAdapterTest, LoadAndDisplayFailuresReachTheirListenersOnceAndFreeTheReceiver)
{
    struct Case {
        const char* name;
        platform::ads::AdUnitScript script;
        // What the load listener hears, as unit and code; heard below is the same for the show
        // listener. Each failure reaches just one of them.
        std::vector<std::string> loadErrors;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"load fails", {.fill = "fails", .errorCode = 204}, {"reward-unit 204"}, {}},
        {"display fails", {.displayErrorCode = -5601}, {}, {"error reward-unit -5601"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and outlives Make, so the first row's error would
        // otherwise show up in the second.
        loadErrors.clear();
        Make(MaxConfig(), {{"reward-unit", c.script}});
        Preload();
        std::vector<std::string> heard;
        // After the failed load there is nothing to show, and the show listener hears nothing at
        // all; the failure was already told to the load listener.
        adapter->showRewardVideo(Recording(heard), "getMoney");
        Pump();
        EXPECT_EQ(loadErrors, c.loadErrors);
        EXPECT_EQ(heard, c.heard);
        // The first preload wrote the same line, so the log must be empty for the next check to
        // mean anything.
        log.Clear();
        Preload();  // not busy any more
        EXPECT_TRUE(Logged("preload max reward Ad!"));
    }
}

TEST_F(MaxAdAdapterTest, AHiddenInterstitialClosesThenDismissesItsShow)
{
    // A countdown of zero lets the ad be closed right after it appears.
    Make(MaxConfig(), {{"inter-unit", {.showSeconds = 0.0f, .revenue = 0.004}}});
    adapter->preloadInterstitialAd(1080, 1920, true, loadListener, false);
    Pump();
    std::vector<std::string> heard;
    adapter->showInterstitialAd(Recording(heard), "WinMenu");
    Pump();
    ASSERT_TRUE(adapter->Sdk().CloseShownAd());
    Pump();
    // The script names no network, so the SDK's default, DesktopNetwork, appears in the close.
    EXPECT_EQ(heard, (std::vector<std::string>{"show inter-unit", "close inter-unit 0.004000 DesktopNetwork", "dismiss inter-unit"}));
    // Unlike a rewarded video, an interstitial tracks no event when it goes away.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Max_Interstitial_Show"}));
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].AdFormat(), AdType::INTERSTITIAL);
}

TEST_F(MaxAdAdapterTest, EventsOfAShowNeverReachTheNextShowsListener)
{
    Make(MaxConfig(), {{"reward-unit", {.showSeconds = 0.0f}}});
    Preload();
    std::vector<std::string> first;
    std::vector<std::string> second;
    adapter->showRewardVideo(Recording(first), "a");
    Pump();
    ASSERT_TRUE(adapter->Sdk().CloseShownAd());
    // Loaded directly on the SDK, past the adapter, so that a second ad is ready while the first
    // show has not yet ended for the adapter.
    adapter->Sdk().LoadRewardedAd("reward-unit");
    // Waiting without a frame holds the test at the critical moment: the hide is posted but has
    // not run on the main thread.
    adapter->Sdk().WaitForCallbacks();
    // The first show's hide is still on its way to the main thread: the second request is
    // refused and told so, and the first show's ending stays with the first listener.
    adapter->showRewardVideo(Recording(second), "b");
    Pump();
    const std::vector<std::string> firstShow{"show reward-unit", "close reward-unit 0.010000 DesktopNetwork", "dismiss reward-unit"};
    EXPECT_EQ(first, firstShow);
    // The refusal is an error for the second listener alone; the first list above gains nothing
    // from it.
    EXPECT_EQ(second, (std::vector<std::string>{"error reward-unit a rewarded ad is still on screen"}));
    // The pump has delivered the hide, so the same request is now accepted, using the ad loaded
    // above.
    adapter->showRewardVideo(Recording(second), "b");
    Pump();
    // This ad has not been closed, yet its last line is already the close: with a zero countdown
    // it follows the reward, and the dismiss waits for the hide.
    EXPECT_EQ(second.back(), "close reward-unit 0.010000 DesktopNetwork");
    EXPECT_EQ(first, firstShow);
}

TEST_F(MaxAdAdapterTest, APreloadSkipsOrLoadsByReadinessAndBusyState)
{
    struct Case {
        const char* name;
        // Readiness can be ignored by the caller or by the configuration, and either is enough to
        // get past the ready check.
        bool ignoreReadyArgument;
        bool ignoreReadyConfig;
        bool ignoreBusyConfig;
        const char* script;  // the unit's fill: "fills" makes it ready, "never" leaves it busy
        const char* expectedLog;
        // Whether the second preload reaches the SDK, which takes the journal from one
        // LoadRewardedAd to two.
        bool loadsAgain;
    };
    // Ready is checked before busy. A filled ad that has not been shown still counts as busy, so
    // in the second row ignoring readiness only leads to the busy skip; the third row ignores both
    // and loads.
    const Case cases[] = {
        {"ready", false, false, false, "fills", "max reward ad is ready, skip load!", false},
        {"ready, ignored by the caller, busy", true, false, false, "fills", "max reward ad is busy, skip load!", false},
        {"ready, ignored by the configuration, busy ignored", false, true, true, "fills", "max reward ad is ready, but isIgnoreReady!", true},
        {"busy", false, false, false, "never", "max reward ad is busy, skip load!", false},
        {"busy, ignored", false, false, true, "never", "preload max reward Ad!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdConfig config = MaxConfig();
        config.isIgnoreReady = c.ignoreReadyConfig;
        config.isIgnoreBusy = c.ignoreBusyConfig;
        Make(config, {{"reward-unit", {.fill = c.script}}});
        Preload();
        // Clears what the first preload logged, since the "busy, ignored" row expects the very
        // line that a first load writes.
        log.Clear();
        adapter->preloadRewardVideoAd(true, loadListener, c.ignoreReadyArgument, "");
        Pump();
        EXPECT_TRUE(Logged(c.expectedLog));
        EXPECT_EQ(Journal("LoadRewardedAd").size(), c.loadsAgain ? 2u : 1u);
    }
}

TEST_F(MaxAdAdapterTest, ALoadThatNeverAnswersStopsBlockingAtItsTimeOut)
{
    struct Case {
        // Offsets in seconds from the first preload. With 30, the source is busy at 29 and free at
        // 31; with 0, a limit of 60 applies and 60 itself already frees it.
        int loadTimeout;
        int stillBusyAt;
        int freedAt;
    };
    // loadTimeout 0 bounds nothing in the configuration; the source still frees itself.
    const Case cases[] = {{30, 29, 31}, {0, 59, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadTimeout);
        AdConfig config = MaxConfig();
        config.loadTimeout = c.loadTimeout;
        Make(config, {{"reward-unit", {.fill = "never"}}});
        // The clock is not reset between rows, so the offsets count from wherever the previous row
        // left it.
        const auto start = now;
        Preload();
        events.clear();
        // One second short of the limit: this preload is skipped and tracks nothing.
        now = start + std::chrono::seconds(c.stillBusyAt);
        Preload();
        EXPECT_TRUE(EventNames().empty());
        now = start + std::chrono::seconds(c.freedAt);
        Preload();
        EXPECT_EQ(EventNames(), (std::vector<std::string>{"RewardBusyTimeout"}));
        EXPECT_TRUE(Logged("max reward load time out, clear busy state!"));
        // The first load and the one after the time-out. The preload in between added none, and
        // the one that found the time-out loaded at once, without needing another call.
        EXPECT_EQ(Journal("LoadRewardedAd").size(), 2u);
    }
}

TEST_F(MaxAdAdapterTest, LoadErrorsAreCountedAndSentInOneBatchPerInterval)
{
    AdConfig config = MaxConfig();
    config.enableErrorReport = true;
    // Seconds between two batches; the checks at 30 and 61 lie on either side of it.
    config.reportInterval = 60;
    Make(config, {{"reward-unit", {.fill = "fails", .errorCode = 204}}, {"inter-unit", {.fill = "fails", .errorCode = -1009}}});
    const auto start = now;
    Preload();  // nothing counted yet
    Preload();  // the first batch goes at once
    // The key is the unit ID followed by the error code, and the value is the count. The second
    // preload sends the first failure, then fails itself, which starts the next count at 1.
    EXPECT_EQ(events, (std::vector<TrackedEvent>{{"RewardError", {{"reward-unit204", "1"}}}}));
    events.clear();
    // Its failure is counted too, but has to wait because the interval has already begun.
    adapter->preloadInterstitialAd(1080, 1920, true, loadListener, false);
    Pump();
    now = start + std::chrono::seconds(30);
    Preload();  // inside the interval: counted, not sent
    EXPECT_TRUE(events.empty());
    now = start + std::chrono::seconds(61);
    Preload();
    // Sending resets the counts: the failures of the second preload and of the one at 30 seconds
    // make 2. The rewarded preload also sends the interstitial count, as an event of its own.
    EXPECT_EQ(events, (std::vector<TrackedEvent>{{"RewardError", {{"reward-unit204", "2"}}},
                                                 {"InterstitialError", {{"inter-unit-1009", "1"}}}}));
}

TEST_F(MaxAdAdapterTest, AFailingBannerReloadsNoFasterThanTheMinimumAndOnlyWhileWanted)
{
    struct Case {
        int loadTimeout;
        bool isWanted;
        // The extra 1.5 seconds after this must cover the reload: with a time-out of 8, there is
        // one show at 7.5 and a second by 9.
        double quietSeconds;  // no second show before this
        bool reshows;
    };
    // The first row has no configured time-out, so the minimum decides. The second waits for its
    // own 8 seconds. The third runs past the minimum and still shows nothing, as the banner is no
    // longer wanted.
    const Case cases[] = {
        {0, true, MaxAdAdapter::MinimumBannerReloadSeconds - 0.5, true},
        {8, true, 7.5, true},
        {0, false, MaxAdAdapter::MinimumBannerReloadSeconds + 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadTimeout);
        AdConfig config = MaxConfig();
        config.enableBanner = true;
        config.loadTimeout = c.loadTimeout;
        // Set before Make, so the source already gets this answer when the load fails.
        isBannerWanted = c.isWanted;
        Make(config, {{"banner-unit", {.fill = "fails", .errorCode = 204}}});
        adapter->showBannerAd(0, 0, false, nullptr);
        Pump();
        Run(c.quietSeconds);
        EXPECT_EQ(Journal("ShowBanner").size(), 1u);
        Run(1.5);
        EXPECT_EQ(Journal("ShowBanner").size(), c.reshows ? 2u : 1u);
        EXPECT_TRUE(Logged("MaxBannerCallback OnBannerAdLoadFailedEvent 204"));
    }
}

TEST_F(MaxAdAdapterTest, ALoadedBannerIsTrackedAndPaysRevenue)
{
    AdConfig config = MaxConfig();
    config.enableBanner = true;
    Make(config);
    adapter->showBannerAd(0, 0, false, nullptr);
    Pump();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Max_Banner_Show"}));
    // Loading alone brings the revenue record; a banner has no close to wait for.
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].AdFormat(), AdType::BANNER);
    EXPECT_TRUE(adapter->Sdk().IsViewVisible("banner-unit"));
    ASSERT_EQ(Journal("SetBannerBackgroundColor").size(), 1u);
    // An alpha of zero makes the background fully transparent.
    EXPECT_EQ(Journal("SetBannerBackgroundColor")[0]["rgba"], engine::Json::array({0, 0, 0, 0}));
    adapter->hideBanner();
    EXPECT_FALSE(adapter->Sdk().IsViewVisible("banner-unit"));
}

TEST_F(MaxAdAdapterTest, TheNativeRectangleMovesToTheRequestedTopInDp)
{
    AdConfig config = MaxConfig();
    config.enableNative = true;
    Make(config);
    adapter->showNative(10, 900.7f, 600, 500, "Win");
    // The sample device has 3 pixels per dp; the placeholder is at (120, 700) pixels.
    const auto created = Journal("CreateMRec");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["xDp"], 40);
    EXPECT_EQ(created[0]["yDp"], 233);
    const auto moved = Journal("UpdateMRecPosition");
    ASSERT_EQ(moved.size(), 1u);
    // Only the top follows the request: 900.7 / 3 is 300.2, so 300. The left stays at the
    // placeholder's 40, and the requested 10 has no effect on it.
    EXPECT_EQ(moved[0]["xDp"], 40);
    EXPECT_EQ(moved[0]["yDp"], 300);
    EXPECT_TRUE(adapter->Sdk().IsViewVisible("mrec-unit"));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Max_Native_Show"}));
    adapter->hideNative();
    EXPECT_FALSE(adapter->Sdk().IsViewVisible("mrec-unit"));
    // Hiding creates the rectangle anew, so another one is prepared before the next show is asked
    // for.
    EXPECT_EQ(Journal("CreateMRec").size(), 2u);
}

TEST_F(MaxAdAdapterTest, TheSplashLoadsOnceTheSdkStartsAndShowsOnRequest)
{
    AdConfig config = MaxConfig();
    config.enableSplash = true;
    Make(config, {{"open-unit", {.showSeconds = 0.0f}}});
    // Nobody has asked for the splash yet; init alone sets up its callback and starts the load.
    EXPECT_TRUE(Logged("openAdCallback 初始化"));
    Pump();
    EXPECT_TRUE(Logged("加载openAd成功"));
    // The load only makes the ad available. It appears when asked for, not by itself at the end of
    // loading.
    adapter->showSplash();
    Pump();
    EXPECT_TRUE(Logged("开始展示开屏广告"));
    EXPECT_TRUE(Logged("展示openAd成功"));
    ASSERT_TRUE(adapter->Sdk().CloseShownAd());
    Pump(3);
    EXPECT_TRUE(Logged("隐藏openAd"));
    EXPECT_EQ(Journal("LoadAppOpenAd").size(), 2u);  // the hide started the next load
}

TEST_F(MaxAdAdapterTest, AFailedSplashLoadIsRetriedWhenTheSplashIsAsked)
{
    AdConfig config = MaxConfig();
    config.enableSplash = true;
    Make(config, {{"open-unit", {.fill = "fails", .errorCode = 204}}});
    Pump();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"加载openAd失败 msg=NoFill", "errCode=NoFill", "extra=desktop script&&0&&"}));
    // The unit fills from now on, so the next load succeeds where the first one failed.
    adapter->Sdk().SetUnitScript("open-unit", {.showSeconds = 0.0f});
    // A single request does both: finding nothing loaded, it starts a load, and the ad is shown
    // once that load arrives.
    adapter->showSplash();
    Pump(3);
    EXPECT_TRUE(Logged("开始加载开屏广告"));
    EXPECT_TRUE(adapter->Sdk().Shown().has_value());
}

TEST_F(MaxAdAdapterTest, ThePlayersTokenNeverReachesTheLogInClear)
{
    Make(MaxConfig());
    // The extra data carries a player token and a device ID, two values that must not appear in
    // the log as they are.
    Preload(R"({"userId":"u-20251226-77","token":"tok-abcdef123456","userType":"1","deviceudid":"a1b2c3d4e5f60718"})");
    for (const std::string& message : log.Messages()) {
        EXPECT_EQ(message.find("tok-abcdef123456"), std::string::npos) << message;
        EXPECT_EQ(message.find("a1b2c3d4e5f60718"), std::string::npos) << message;
    }
    // Proves that the extra data was logged at all, so the loop above had something to find. The
    // mask keeps the first four characters and the length: "tok-abcdef123456" has 16.
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"max reward extra=", "tok-***(16)"}));
    // The SDK's journal is a file of its own, so it is searched separately, for the token and for
    // the SDK key.
    for (const engine::Json& line : platform::JsonLinesJournal::Read(adapter->Sdk().JournalPath())) {
        EXPECT_EQ(line.dump().find("tok-abcdef123456"), std::string::npos);
        EXPECT_EQ(line.dump().find("max-sdk-key-0123456789"), std::string::npos);
    }
}

TEST_F(MaxAdAdapterTest, TheMediationDebuggerOpensOnlyInDebugBuilds)
{
    AdConfig config = MaxConfig();
    config.debug = true;
    Make(config);
    // Comparing two booleans lets one test cover both builds: with the debug source the call must
    // be there, without it the journal must have none.
    EXPECT_EQ(Journal("ShowMediationDebugger").empty(), !VeskGames::ad::HasDebugAdSource());
}

TEST_F(MaxAdAdapterTest, NothingIsShownOrLoadedForKindsTheConfigurationLeavesOff)
{
    AdConfig config = MaxConfig();
    // Only rewarded ads need switching off; banner and splash are already off in MaxConfig.
    config.enableReward = false;
    Make(config);
    Preload();
    std::vector<std::string> heard;
    adapter->showRewardVideo(Recording(heard), "getGold");
    adapter->showBannerAd(0, 0, false, nullptr);
    adapter->showSplash();
    Pump();
    // A kind that is off stays silent: the show is dropped without even an error to its listener.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Journal("LoadRewardedAd").empty());
    EXPECT_TRUE(Journal("ShowBanner").empty());
    EXPECT_FALSE(adapter->canShowRewardAd());
}

} // namespace

namespace {

// The source as the game drives it: the ad manager over a Composite policy that builds it by
// name from a registry, one rewarded video preloaded, shown, counted down and closed.
TEST(MaxAdAdapterThroughTheManagerTest, TheRewardedCloseCarriesTheRevenueOfItsShowToCallerGateAndHook)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox sandbox(testing_support::SampleDeviceProfile());
    engine::World world;
    ASSERT_NE(VeskGames::Thread::MainThreadDispatcher::Instance(), nullptr);
    // Set by the factory below. The pointer does not own the source and is valid only as long as
    // the policy that holds it.
    MaxAdAdapter* source = nullptr;
    VeskGames::ad::AdAdapterRegistry registry;
    registry.Register("MaxAdAdapter", [&source] {
        auto made = std::make_unique<MaxAdAdapter>(MaxAdAdapter::Services{
            .trackEvent = [](const std::string&, const VeskGames::Tracking::TrackParameters*) {}});
        // The factory is the last chance to script the unit before the policy receives the source
        // and starts it.
        made->Sdk().SetUnitScript("reward-unit", {.showSeconds = 0.5f, .revenue = 0.03, .networkName = "DeskNet"});
        source = made.get();
        return made;
    });
    // The revenue action, the gate and the caller's listener all write here, so the order between
    // them can be checked and not just that each was called.
    std::vector<std::string> journal;
    auto& manager = world.CreateObject("AdManager").AddComponent<VeskGames::ad::AdManager>();
    manager.SetServices({
        .makePolicy = [&registry] { return std::make_unique<VeskGames::ad::CompositeAdAdapter>(VeskGames::ad::AdPolicyDef{.registry = &registry}); },
        .trackEvent = [](const std::string&, const VeskGames::ad::AdManager::Parameters*) {},
        .rewardGate = [&journal](const AdInfo& info) { journal.push_back("gate " + info.ad_source_id + " " + std::to_string(info.price)); },
    });
    manager.ContributionManager.OnContributionAction = [&journal](const AdDetailInfo& record) {
        journal.push_back("revenue " + record.AdUnitIdentifier() + " " + std::to_string(record.Revenue()));
    };
    NewLogic::Config::GameConfig config;
    config.adLoadInterval = 0;
    manager.InitAd(std::vector<AdConfig>{MaxConfig()}, config);
    // InitAd has built the policy and, through the registry, the source before it returns; the
    // pump below relies on that.
    ASSERT_NE(source, nullptr);
    const auto pump = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            source->Sdk().WaitForCallbacks();
            // Eight frames of 0.1 seconds make 0.8, enough to pass the 0.5-second countdown after
            // the show.
            world.Step(0.1);
        }
    };
    pump(3);
    ASSERT_TRUE(manager.canShowRewardAd(false));

    auto listener = std::make_shared<AdShowListener>();
    listener->onCloseListener.Add([&journal](const std::string& unit, const std::optional<AdInfo>& info) {
        journal.push_back("caller close " + unit + " " + (info ? info->ad_source_id + " " + std::to_string(info->ecpm) : "none"));
    });
    listener->onDissmissListener.Add([&journal](const std::string& unit) { journal.push_back("caller dismiss " + unit); });
    manager.ShowRewardBasedVideoWithKey(listener, "getGold");
    // Raised as soon as the show is requested, before any frame has run, and lowered again once
    // the ad is gone.
    EXPECT_TRUE(manager.isShowReward);
    pump(8);
    ASSERT_TRUE(source->Sdk().CloseShownAd());
    pump(3);

    // Revenue comes first, so its amount is known when the caller hears the close. The close gives
    // it per thousand shows, 0.03 * 1000 = 30, while the gate receives the plain price of 0.03.
    // Dismiss comes last.
    EXPECT_EQ(journal, (std::vector<std::string>{"revenue reward-unit 0.030000", "caller close reward-unit DeskNet 30.000000",
                                                 "gate DeskNet 0.030000", "caller dismiss reward-unit"}));
    EXPECT_FALSE(manager.isShowReward);
}

} // namespace
