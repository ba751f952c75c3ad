/*
 * Drives MaxSdk through loading, showing and closing ads, and checks the events it reports, the
 * overlay it puts in the scene and the journal it writes. A script set for an ad unit decides
 * whether its load fills and how its show ends. Answers arrive on the SDK's callback thread, so
 * tests call WaitForCallbacks() before they read what was recorded, and step frames to let the
 * overlay count down and close. A Recorder turns the callbacks into text lines, so that a whole
 * sequence can be compared at once, order included.
 */
#include "platform/ads/MaxSdk.h"

#include "platform/ads/AdOverlay.h"
#include "platform/analytics/SdkCallbackThread.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/UiInputStage.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using platform::ads::AdUnitScript;
using platform::ads::MaxAdInfo;
using platform::ads::MaxErrorInfo;
using platform::ads::MaxFullscreenEvents;
using platform::ads::MaxReward;
using platform::ads::MaxSdk;

namespace {

// What the SDK reported, as "event unit [detail]" lines, and whether any came on a thread
// other than the SDK's.
class Recorder {
public:
    // Runs on the callback thread while the test thread may be reading, hence the lock. The flag
    // is sticky: one call from a thread with another name, or none, leaves it set for good.
    void Add(const std::string& line)
    {
        const std::lock_guard lock(mutex);
        lines.push_back(line);
        offThread = offThread || platform::analytics::SdkCallbackThread::CurrentName() != "max-callbacks";
    }
    // Returns a copy made under the lock, so the caller can compare it while further events
    // arrive.
    std::vector<std::string> Lines() const
    {
        const std::lock_guard lock(mutex);
        return lines;
    }
    bool OffThread() const
    {
        const std::lock_guard lock(mutex);
        return offThread;
    }

    // The handlers hold a pointer to this Recorder, so it must live until the last callback of the
    // SDK that receives them has run.
    MaxFullscreenEvents Events()
    {
        return {
            .loaded = [this](const std::string& unit, const MaxAdInfo&) { Add("loaded " + unit); },
            .loadFailed = [this](const std::string& unit, const MaxErrorInfo& error) { Add("loadFailed " + unit + " " + std::to_string(error.code)); },
            .displayFailed = [this](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo&) {
                Add("displayFailed " + unit + " " + std::to_string(error.code));
            },
            .displayed = [this](const std::string& unit, const MaxAdInfo&) { Add("displayed " + unit); },
            .clicked = [this](const std::string& unit, const MaxAdInfo&) { Add("clicked " + unit); },
            .hidden = [this](const std::string& unit, const MaxAdInfo&) { Add("hidden " + unit); },
            .rewardReceived = [this](const std::string& unit, const MaxReward&, const MaxAdInfo&) { Add("reward " + unit); },
            .revenuePaid = [this](const std::string& unit, const MaxAdInfo& ad) {
                Add("revenue " + unit + " " + ad.adFormat + " " + ad.networkName);
            },
        };
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    bool offThread = false;
};

class MaxSdkTest : public testing_support::UiInputStage {
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        UiInputStage::SetUp();
        // The key has to be set before InitializeSdk() here; its journal line is what the last
        // test looks for.
        sdk.SetSdkKey("sdk-key-0123456789");
        sdk.InitializeSdk();
        // Both kinds of ad report to the same recorder, and its lines name the unit but not the
        // kind, so a test tells them apart by unit name.
        sdk.SetRewardedEvents(recorder.Events());
        sdk.SetInterstitialEvents(recorder.Events());
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    // Reads the file anew on each call, so the result holds what was written up to that moment, in
    // journal order.
    std::vector<engine::Json> Journal(std::string_view call) const
    {
        std::vector<engine::Json> found;
        for (engine::Json& line : platform::JsonLinesJournal::Read(sdk.JournalPath())) {
            if (line["call"] == call) found.push_back(std::move(line));
        }
        return found;
    }

    void Seconds(double seconds)
    {
        // Advances by whole frames and rounds up, so the time passed can exceed the request by
        // part of a frame.
        for (double passed = 0; passed < seconds; passed += FrameSeconds) Frame();
    }

    // Members are destroyed in reverse order: sdk goes first, while the recorder its callbacks
    // point to and the sandbox still exist.
    testing_support::JavaBridgeSandbox sandbox;
    Recorder recorder;
    MaxSdk sdk;
};

TEST_F(MaxSdkTest, EachUnitAnswersItsLoadAsScripted)
{
    struct Case {
        const char* name;
        AdUnitScript script;
        std::vector<std::string> events;
        bool isReady;
    };
    const Case cases[] = {
        {"fills", {}, {"loaded unit-a"}, true},
        {"fails with its code", {.fill = "fails", .errorCode = -1009}, {"loadFailed unit-a -1009"}, false},
        {"fills after a delay", {.fill = "delayed", .delaySeconds = 0.02f}, {"loaded unit-a"}, true},
        {"never answers", {.fill = "never"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaxSdk fresh;
        Recorder heard;
        fresh.InitializeSdk();
        fresh.SetRewardedEvents(heard.Events());
        fresh.SetUnitScript("unit-a", c.script);
        fresh.LoadRewardedAd("unit-a");
        // The recorder is declared after the SDK and so ends before it; the callbacks have to be
        // finished by the end of each round.
        fresh.WaitForCallbacks();
        EXPECT_EQ(heard.Lines(), c.events);
        EXPECT_EQ(fresh.IsRewardedAdReady("unit-a"), c.isReady);
        EXPECT_FALSE(heard.OffThread());
    }
}

TEST_F(MaxSdkTest, TheDeviceProfileScriptsUnitsATestDoesNot)
{
    platform::DeviceProfile profile;
    profile.adUnits["profiled"] = {.fill = "fails", .errorCode = 204};
    // The profile is installed after SetUp() has initialised the SDK, so its scripts must be
    // looked up no earlier than the load. The unit "plain" is in no script and fills by default.
    platform::DeviceProfile::SetCurrent(profile);
    sdk.LoadInterstitial("profiled");
    sdk.LoadInterstitial("plain");
    sdk.WaitForCallbacks();
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"loadFailed profiled 204", "loaded plain"}));
    EXPECT_TRUE(sdk.IsInterstitialReady("plain"));
}

TEST_F(MaxSdkTest, ALoadThatNeverAnsweredIsReplacedByTheNextLoad)
{
    sdk.SetUnitScript("slow", {.fill = "never"});
    sdk.LoadRewardedAd("slow");
    sdk.SetUnitScript("slow", {});
    // The first load is still unanswered at this point. The second must not be refused as a
    // duplicate, and just one answer may arrive for the two.
    sdk.LoadRewardedAd("slow");
    sdk.WaitForCallbacks();
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"loaded slow"}));
}

TEST_F(MaxSdkTest, ARewardedAdCountsDownThenRewardsAndClosesFromItsButton)
{
    sdk.SetUnitScript("reward-1", {.showSeconds = 1.0f, .revenue = 0.25, .networkName = "Net"});
    sdk.LoadRewardedAd("reward-1");
    sdk.WaitForCallbacks();
    sdk.ShowRewardedAd("reward-1", "getGold");
    Frame();
    engine::SceneObject* overlay = world.Find(platform::ads::AdOverlay::ObjectName);
    ASSERT_NE(overlay, nullptr);
    const auto* window = overlay->GetComponent<platform::ads::AdOverlay>();
    ASSERT_NE(window, nullptr);
    engine::Button* close = window->CloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->interactable);
    EXPECT_FALSE(sdk.CloseShownAd());  // the count is still running
    // This is the single readiness check in the test, and the journal is later expected to hold
    // exactly one; another call would break that count.
    EXPECT_FALSE(sdk.IsRewardedAdReady("reward-1"));

    // The ad runs for one second; the extra tenth leaves room for rounding to whole frames.
    Seconds(1.1);
    EXPECT_TRUE(close->interactable);
    const auto* closeRect = close->Object().GetComponent<engine::RectTransform>();
    ASSERT_NE(closeRect, nullptr);
    const engine::Rect at = closeRect->WorldRect();
    // Taps the middle of the button, so the close goes through the input path instead of a direct
    // call to CloseShownAd().
    Tap({at.x + at.width / 2, at.y + at.height / 2});
    Frame();
    sdk.WaitForCallbacks();

    // Revenue is reported once the ad is displayed, not when it ends, and the reward comes before
    // the hidden event. By now the overlay has left the scene, so the pointers to its window and
    // button must not be used again.
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"loaded reward-1", "displayed reward-1",
                                                          "revenue reward-1 REWARDED Net", "reward reward-1",
                                                          "hidden reward-1"}));
    EXPECT_FALSE(sdk.Shown().has_value());
    EXPECT_EQ(world.Find(platform::ads::AdOverlay::ObjectName), nullptr);
    ASSERT_EQ(Journal("ShowRewardedAd").size(), 1u);
    EXPECT_EQ(Journal("ShowRewardedAd")[0]["placement"], "getGold");
    EXPECT_EQ(Journal("OnRewardedAdHidden")[0]["thread"], "max-callbacks");
    const auto checks = Journal("IsRewardedAdReady");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0]["ready"], false);  // asked while the ad was on screen
}

TEST_F(MaxSdkTest, AShowThatCannotDisplayReportsWhy)
{
    struct Case {
        const char* name;
        AdUnitScript script;
        bool load;
        std::string expected;
    };
    const Case cases[] = {
        {"nothing loaded", {}, false, "displayFailed inter -24"},
        {"the display fails", {.displayErrorCode = -5601}, true, "displayFailed inter -5601"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaxSdk fresh;
        Recorder heard;
        fresh.InitializeSdk();
        fresh.SetInterstitialEvents(heard.Events());
        fresh.SetUnitScript("inter", c.script);
        if (c.load) fresh.LoadInterstitial("inter");
        fresh.WaitForCallbacks();
        fresh.ShowInterstitial("inter");
        fresh.WaitForCallbacks();
        // Stops the test if nothing was heard, since back() on an empty vector is undefined.
        ASSERT_FALSE(heard.Lines().empty());
        EXPECT_EQ(heard.Lines().back(), c.expected);
        EXPECT_FALSE(fresh.Shown().has_value());
    }
}

TEST_F(MaxSdkTest, AnOverlayRemovedBeforeTheCountEndsHidesWithoutReward)
{
    // Five seconds is far more than the few frames stepped below, so the count cannot have ended
    // when the overlay is destroyed.
    sdk.SetUnitScript("reward-2", {.showSeconds = 5.0f});
    sdk.LoadRewardedAd("reward-2");
    sdk.WaitForCallbacks();
    sdk.ShowRewardedAd("reward-2");
    Frame();
    sdk.ClickShownAd();
    // Removes the overlay from outside, without its button. The SDK must still report the ad as
    // hidden, or a game waiting for that event would hang, but no reward line may appear.
    world.Destroy(world.Find(platform::ads::AdOverlay::ObjectName));
    Frame();
    sdk.WaitForCallbacks();
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"loaded reward-2", "displayed reward-2",
                                                          "revenue reward-2 REWARDED DesktopNetwork", "clicked reward-2",
                                                          "hidden reward-2"}));
}

TEST_F(MaxSdkTest, BannersAndRectanglesAreLabelledPlaceholders)
{
    // The handlers capture these locals by reference, and sdk outlives them, so no banner callback
    // may be pending when the test returns.
    std::vector<std::string> heard;
    std::mutex mutex;
    sdk.SetBannerEvents({
        .loaded = [&](const std::string& unit, const MaxAdInfo&) { const std::lock_guard lock(mutex); heard.push_back("loaded " + unit); },
        .loadFailed = [&](const std::string& unit, const MaxErrorInfo& e) {
            const std::lock_guard lock(mutex);
            heard.push_back("loadFailed " + unit + " " + std::to_string(e.code));
        },
    });
    sdk.SetUnitScript("broken", {.fill = "fails", .errorCode = 204});
    sdk.CreateBanner("banner", platform::ads::BannerPosition::BottomCenter);
    sdk.CreateBanner("broken", platform::ads::BannerPosition::BottomCenter);
    sdk.ShowBanner("banner");
    // The show is accepted before the load is known to fail; the view must still end up invisible.
    sdk.ShowBanner("broken");
    sdk.CreateMRec("mrec", 10, 20);
    sdk.ShowMRec("mrec");
    sdk.WaitForCallbacks();
    Frame();
    // Nothing listens for rectangle events here, so "mrec" adds no line although its view becomes
    // visible.
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded banner", "loadFailed broken 204"}));
    EXPECT_TRUE(sdk.IsViewVisible("banner"));
    EXPECT_FALSE(sdk.IsViewVisible("broken"));
    EXPECT_TRUE(sdk.IsViewVisible("mrec"));
    sdk.HideBanner("banner");
    sdk.HideMRec("mrec");
    Frame();
    EXPECT_FALSE(sdk.IsViewVisible("banner"));
    EXPECT_FALSE(sdk.IsViewVisible("mrec"));
    EXPECT_EQ(Journal("CreateMRec")[0]["xDp"], 10);
}

TEST_F(MaxSdkTest, TheJournalNeverHoldsTheSdkKey)
{
    const auto keys = Journal("SetSdkKey");
    ASSERT_EQ(keys.size(), 1u);
    // SetUp() made this call with a key of 18 characters; the journal keeps four of them and the
    // length.
    EXPECT_EQ(keys[0]["sdkKey"], "sdk-***(18)");
}

} // namespace
