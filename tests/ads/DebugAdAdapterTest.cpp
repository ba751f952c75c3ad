/*
 * Drives the debug ad source through its three kinds of show and checks that each logs a line,
 * sends an event through the callback given at construction and closes its listener before the
 * call returns. Nothing is preloaded and no frame is run, so any delayed close would be missed and
 * fail the test.
 */
#include "ads/AdSources.h"

// The debug source exists only in debug builds; a release build has nothing here to test (the
// registry's side of that is in AdSourcesTest).
#ifdef BUBBLES_DEBUG_AD_SOURCE

#include "ads/AdShowListener.h"
#include "ads/DebugAdAdapter.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(DebugAdAdapterTest, EveryShowClosesAtOnceWithoutAdInfoAndSendsItsOwnEvent)
{
    testing_support::LogCapture log;
    std::vector<std::string> sent;
    VeskGames::ad::DebugAdAdapter adapter([&sent](const std::string& name) { sent.push_back(name); });
    VeskGames::Config::AdConfig config;
    config.rewardID = "r";
    config.interstitialID = "i";
    config.imageInterstitialID = "m";
    adapter.init("", "", config);

    // Filled across all rows, so the final comparison also fixes the order of the shows.
    std::vector<std::string> closes;
    auto listener = std::make_shared<VeskGames::ad::AdShowListener>();
    listener->onCloseListener.Add([&closes](const std::string& unit, const std::optional<VeskGames::ad::AdInfo>& info) {
        // A reward close without ad info becomes "r none".
        closes.push_back(unit + (info ? " info" : " none"));
    });

    struct Case {
        const char* name;
        std::function<void()> show;
        const char* log;
    };
    const Case cases[] = {
        {"reward", [&] { adapter.showRewardVideo(listener, "getGold"); }, "show debug reward ad!"},
        {"interstitial", [&] { adapter.showInterstitialAd(listener, "Win"); }, "show debug interstitial ad!"},
        {"image interstitial", [&] { adapter.showImageInterstitialAd(listener, "Win"); }, "show debug iamgeInterstitial ad!"},
        {"without a listener", [&] { adapter.showRewardVideo(nullptr, "getGold"); }, "show debug reward ad!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first and last rows expect the same text; without the clear, the first would satisfy
        // the last.
        log.Clear();
        c.show();
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, {c.log}));
    }
    // Three closes for four shows: a null listener is accepted and simply hears nothing.
    EXPECT_EQ(closes, (std::vector<std::string>{"r none", "i none", "m none"}));
    // The event does not depend on a listener, so the fourth show still adds a second DebugReward.
    EXPECT_EQ(sent, (std::vector<std::string>{"DebugReward", "DebugInterstitial", "DebugImageInterstitial", "DebugReward"}));
    EXPECT_TRUE(adapter.canShowRewardAd());
    EXPECT_TRUE(adapter.canShowInterstitialAd());
    EXPECT_TRUE(adapter.canShowHighRewardAdPrice(100));
    EXPECT_EQ(adapter.getConfig()->rewardID, "r");
}

} // namespace

#endif // BUBBLES_DEBUG_AD_SOURCE
