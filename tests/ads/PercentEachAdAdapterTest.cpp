/*
 * Tests the policy that keeps several ad sources running and draws one anew for each show. A show
 * first asks the sources whether they are ready, then draws by weight among those that are, and
 * passes the call to the winner. Preloads and hides walk over the sources instead, and a source
 * that throws must not stop the walk. The tests read the outcome from the fakes' journal and from
 * the log, and clear the journal after Init where its entries would get in the way.
 */
#include "ads/PercentEachAdAdapter.h"

#include "ads/AdShowListener.h"

#include "framework/config/AdConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include "tests/support/FakeAdSources.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using VeskGames::ad::AdPolicyDef;
using VeskGames::ad::PercentEachAdAdapter;

TEST(PercentEachAdAdapterTest, NothingReadyLogsTheEmptyDrawAndSendsTheError)
{
    testing_support::LogCapture log;
    testing_support::FakeAdSources fakes;
    fakes.Add("max");
    fakes.Add("debug");
    std::vector<std::string> events;
    PercentEachAdAdapter policy({.registry = &fakes.registry,
                                 .trackEvent = [&](const std::string& name, const AdPolicyDef::Parameters* parameters) {
                                     // The error event is sent with a null pointer, not with an
                                     // empty set of parameters.
                                     EXPECT_EQ(parameters, nullptr);
                                     events.push_back(name);
                                 }});
    ASSERT_TRUE(policy.Init({testing_support::MakeAdConfig("max", "R"), testing_support::MakeAdConfig("debug", "R")}).has_value());
    fakes.ClearJournal();

    policy.showRewardVideo(std::make_shared<VeskGames::ad::AdShowListener>(), "getGold");

    EXPECT_TRUE(log.Contains("showRewardVideoavailCount0"));
    EXPECT_EQ(events, std::vector<std::string>{"InitializePercentEachAdError"});
    // Readiness questions leave no trace in the journal, so an empty one means that no show
    // reached a source.
    EXPECT_TRUE(fakes.Journal().empty());
}

TEST(PercentEachAdAdapterTest, LogsTheCandidatesAndTheDrawnIndex)
{
    testing_support::LogCapture log;
    testing_support::FakeAdSources fakes;
    fakes.Add("max");
    fakes.Add("debug").rewardReady = true;
    // The callback takes any arguments and ignores them, as this test looks only at the log and
    // the journal.
    PercentEachAdAdapter policy({.registry = &fakes.registry, .trackEvent = [](auto&&...) {}});
    ASSERT_TRUE(policy.Init({testing_support::MakeAdConfig("max", "R"), testing_support::MakeAdConfig("debug", "R")}).has_value());

    policy.showRewardVideo(nullptr, "getGold");

    EXPECT_TRUE(log.Contains("showRewardVideoavailCount1"));
    // The source debug is second in the configuration but first among the ready ones, hence 0 and
    // not 1.
    EXPECT_TRUE(log.Contains("showRewardVideoRandom0"));  // the index among the candidates
    EXPECT_EQ(fakes.Journal().back(), "debug.showRewardVideo");
}

TEST(PercentEachAdAdapterTest, ManyDrawsFollowTheWeightsOfTheSourcesThatExist)
{
    // admob names no class and weighs much; "neg" has a negative weight: neither is ever drawn,
    // and the others keep their own weights.
    testing_support::LogCapture log;
    testing_support::FakeAdSources fakes;
    // All four are ready, neg included, so only its weight can keep it out of the draw.
    for (const char* adID : {"a", "b", "neg", "c"}) fakes.Add(adID).rewardReady = true;
    PercentEachAdAdapter policy({.registry = &fakes.registry, .trackEvent = [](auto&&...) {}});
    ASSERT_TRUE(policy.Init({testing_support::MakeAdConfig("a", "R", 1), testing_support::MakeAdConfig("admob", "R", 50),
                             testing_support::MakeAdConfig("b", "R", 3), testing_support::MakeAdConfig("neg", "R", -5),
                             testing_support::MakeAdConfig("c", "R", 6)})
                    .has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a negative weight counts as 0"));
    // Seeding after Init makes the sequence of draws independent of any random numbers used during
    // setup.
    engine::Random::Seed(4242);
    fakes.ClearJournal();

    const int draws = 100000;
    engine::Log::SetEnabled(false);  // two lines per draw would only slow the test down
    for (int i = 0; i < draws; ++i) policy.showRewardVideo(nullptr, "getGold");
    // The switch is global, so it has to be turned back on for the tests that follow.
    engine::Log::SetEnabled(true);

    std::map<std::string, int> shown;
    for (const std::string& call : fakes.Journal()) ++shown[call];
    // The usable weights are 1, 3 and 6, a total of 10, which gives these shares. Had admob's 50
    // been counted, the first would be 1 in 60.
    const std::map<std::string, double> expected = {
        {"a.showRewardVideo", 0.1}, {"b.showRewardVideo", 0.3}, {"c.showRewardVideo", 0.6}};
    EXPECT_FALSE(shown.contains("neg.showRewardVideo"));
    for (const auto& [call, share] : expected) {
        SCOPED_TRACE(call);
        // At 100000 draws the standard deviation of a share is below 0.002, so 0.01 leaves ample
        // room. A source that was never shown is inserted as 0 by the lookup and fails here.
        EXPECT_NEAR(static_cast<double>(shown[call]) / draws, share, 0.01);
    }
}

TEST(PercentEachAdAdapterTest, AThrowingSourceDoesNotEndTheWalk)
{
    struct Case {
        const char* brokenIn;
        testing_support::AdOperation operation;
        std::vector<std::string> expectedCalls;
    };
    // A call that throws is not journalled, so max is absent from the rows where the operation
    // itself breaks. In the second row only its readiness breaks, so its preload still arrives.
    const Case cases[] = {
        // Preloads ask readiness first, then load every source that is not ready.
        {"preloadRewardVideoAd", testing_support::AdOperation::PreloadReward, {"debug.preloadRewardVideoAd"}},
        {"canShowRewardAd", testing_support::AdOperation::PreloadReward,
         {"max.preloadRewardVideoAd", "debug.preloadRewardVideoAd"}},  // a broken answer reads as not ready
        {"hideBanner", testing_support::AdOperation::HideBanner, {"debug.hideBanner"}},
        {"hideNative", testing_support::AdOperation::HideNative, {"debug.hideNative"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brokenIn);
        testing_support::LogCapture log;
        testing_support::FakeAdSources fakes;
        fakes.Add("max").throwsIn = {c.brokenIn};
        fakes.Add("debug");
        PercentEachAdAdapter policy({.registry = &fakes.registry, .trackEvent = [](auto&&...) {}});
        ASSERT_TRUE(policy.Init({testing_support::MakeAdConfig("max", "RBN"), testing_support::MakeAdConfig("debug", "RBN")}).has_value());
        fakes.ClearJournal();

        (void)testing_support::RunAdOperation(policy, c.operation);

        EXPECT_EQ(fakes.Journal(), c.expectedCalls);
        // The log has to name both the source and the call that threw, since the caller of the
        // policy sees no sign of the failure.
        EXPECT_TRUE(log.HasError({"ad source \"max\" failed in ", c.brokenIn}));
    }
}

TEST(PercentEachAdAdapterTest, ASourceWhoseReadinessThrowsIsNoCandidate)
{
    testing_support::LogCapture log;
    testing_support::FakeAdSources fakes;
    testing_support::FakeAdSourceScript& broken = fakes.Add("max");
    broken.throwsIn = {"canShowRewardAd"};
    fakes.Add("debug").rewardReady = true;
    PercentEachAdAdapter policy({.registry = &fakes.registry, .trackEvent = [](auto&&...) {}});
    // With 100 against 1, max would win nearly every draw if its failed answer still let it take
    // part.
    ASSERT_TRUE(policy.Init({testing_support::MakeAdConfig("max", "R", 100), testing_support::MakeAdConfig("debug", "R", 1)}).has_value());
    fakes.ClearJournal();

    // The question goes on past the source that throws and finds the ready one behind it.
    EXPECT_TRUE(policy.canShowRewardAd());
    policy.showRewardVideo(nullptr, "getGold");

    EXPECT_EQ(fakes.Journal(), std::vector<std::string>{"debug.showRewardVideo"});
    EXPECT_TRUE(log.Contains("showRewardVideoavailCount1"));
}

} // namespace
