/*
 * Checks how one composite adapter passes ad calls on to several sources: they start in
 * configuration order, one can be looked up by its ad ID, and an exception in one is logged
 * without reaching the caller. In each test, fake sources are added and scripted first, their
 * registry goes into a CompositeAdAdapter, and Init then takes one configuration per source. The
 * fakes' shared journal shows which source received which call, so tests clear it after Init when
 * only later calls matter. LogCapture holds the other half of the evidence, the logged failures.
 */
#include "ads/CompositeAdAdapter.h"

#include "ads/AdShowListener.h"

#include "framework/config/AdConfig.h"

#include "tests/support/FakeAdSources.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::AdOperation;
using VeskGames::ad::CompositeAdAdapter;

TEST(CompositeAdAdapterTest, InitStartsEachSourceInOrderAndLogsEachConfiguration)
{
    testing_support::LogCapture log;
    testing_support::FakeAdSources fakes;
    fakes.Add("max");
    fakes.Add("debug");
    CompositeAdAdapter policy({.registry = &fakes.registry});

    ASSERT_TRUE(policy.Init({testing_support::MakeAdConfig("max", "R"), testing_support::MakeAdConfig("debug", "R")}).has_value());

    EXPECT_EQ(fakes.Journal(), (std::vector<std::string>{"max.init(max-app)", "debug.init(debug-app)"}));
    EXPECT_TRUE(log.Contains("Initialize Ad:max"));
    EXPECT_TRUE(log.Contains("Initialize Ad:debug"));
    // Two sources mean two configurations, so the composite has no single one to hand out and
    // answers null even after a successful Init.
    EXPECT_EQ(policy.getConfig(), nullptr);
}

TEST(CompositeAdAdapterTest, FindsASourceByItsExactAdID)
{
    testing_support::LogCapture log;
    testing_support::FakeAdSources fakes;
    fakes.Add("max");
    fakes.Add("debug");
    CompositeAdAdapter policy({.registry = &fakes.registry});
    ASSERT_TRUE(policy.Init({testing_support::MakeAdConfig("max", "R"), testing_support::MakeAdConfig("debug", "B")}).has_value());

    ASSERT_NE(policy.GetAdAdapter("debug"), nullptr);
    // Drops the init entries, so the comparison below sees nothing but the banner call.
    fakes.ClearJournal();
    policy.GetAdAdapter("debug")->hideBanner();
    EXPECT_EQ(fakes.Journal(), std::vector<std::string>{"debug.hideBanner"});
    // The lookup is case-sensitive, and an unknown ID gives null instead of falling back to
    // another source.
    EXPECT_EQ(policy.GetAdAdapter("MAX"), nullptr);
    EXPECT_EQ(policy.GetAdAdapter("admob"), nullptr);
}

TEST(CompositeAdAdapterTest, AThrowingSourceDoesNotEndTheWalk)
{
    // max breaks in the named operation; debug, next in order, still serves.
    struct Case {
        AdOperation operation;
        // Method of max that throws. In the two show rows it is the readiness check that breaks,
        // before any show has begun, so debug can still take over.
        const char* brokenIn;
        // Calls journaled after Init. The broken call leaves no entry, and neither do readiness
        // questions, hence the empty lists in the last two rows.
        std::vector<std::string> expectedCalls;
        // Empty for operations that answer nothing; the CanShow rows expect true, which can come
        // only from debug.
        std::optional<bool> expectedAnswer;
    };
    const Case cases[] = {
        {AdOperation::PreloadReward, "preloadRewardVideoAd", {"debug.preloadRewardVideoAd"}, {}},
        {AdOperation::PreloadInterstitial, "preloadInterstitialAd", {"debug.preloadInterstitialAd"}, {}},
        {AdOperation::HideBanner, "hideBanner", {"debug.hideBanner"}, {}},
        {AdOperation::ShowReward, "canShowRewardAd", {"debug.showRewardVideo"}, {}},
        {AdOperation::ShowInterstitial, "canShowInterstitialAd", {"debug.showInterstitialAd"}, {}},
        {AdOperation::CanShowReward, "canShowRewardAd", {}, true},
        {AdOperation::CanShowHighRewardPrice, "canShowHighRewardAdPrice", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brokenIn);
        testing_support::LogCapture log;
        testing_support::FakeAdSources fakes;
        for (const char* adID : {"max", "debug"}) {
            testing_support::FakeAdSourceScript& script = fakes.Add(adID);
            // Both sources are ready for everything, so the thrown exception is the one reason for
            // max to be passed over.
            script.rewardReady = script.interstitialReady = script.highRewardPrice = true;
        }
        fakes["max"].throwsIn = {c.brokenIn};
        CompositeAdAdapter policy({.registry = &fakes.registry});
        ASSERT_TRUE(policy.Init({testing_support::MakeAdConfig("max", "RIB"), testing_support::MakeAdConfig("debug", "RIB")}).has_value());
        fakes.ClearJournal();

        EXPECT_EQ(testing_support::RunAdOperation(policy, c.operation), c.expectedAnswer);

        EXPECT_EQ(fakes.Journal(), c.expectedCalls);
        EXPECT_TRUE(log.HasError({"ad source \"max\" failed in ", c.brokenIn}));
    }
}

TEST(CompositeAdAdapterTest, AShowThatThrowsEndsInAnErrorTheCallerHears)
{
    struct Case {
        AdOperation operation;
        const char* brokenIn;
        // Unit the listener must be told about, such as "max-reward" when showRewardVideo throws.
        const char* codeID;
    };
    const Case cases[] = {
        {AdOperation::ShowReward, "showRewardVideo", "max-reward"},
        {AdOperation::ShowInterstitial, "showInterstitialAd", "max-interstitial"},
        {AdOperation::ShowImageInterstitial, "showImageInterstitialAd", "max-image"},
        {AdOperation::ShowBanner, "showBannerAd", "max-banner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brokenIn);
        testing_support::LogCapture log;
        testing_support::FakeAdSources fakes;
        testing_support::FakeAdSourceScript& script = fakes.Add("max");
        script.rewardReady = script.interstitialReady = script.imageInterstitialReady = true;
        // Here the throw sits in the show itself, after readiness has passed, so the failure has
        // to reach the listener.
        script.throwsIn = {c.brokenIn};
        CompositeAdAdapter policy({.registry = &fakes.registry});
        ASSERT_TRUE(policy.Init({testing_support::MakeAdConfig("max", "RIBM")}).has_value());
        auto listener = std::make_shared<VeskGames::ad::AdShowListener>();
        std::vector<std::string> errors;
        listener->onErrorListener.Add([&](const std::string& codeID, const std::string&) { errors.push_back(codeID); });

        (void)testing_support::RunAdOperation(policy, c.operation, listener);

        // Exactly one entry: the error is neither swallowed nor reported twice.
        EXPECT_EQ(errors, std::vector<std::string>{c.codeID});
        EXPECT_TRUE(log.HasError({"ad source \"max\" failed in ", c.brokenIn}));
    }
}

} // namespace
