/*
 * Tests the policy that draws a single ad source by weight at Init and sends later calls to that
 * source alone. Fake sources stand in for the SDKs: they journal the calls they receive and can be
 * told to throw. A Stage holds the log, the fakes and the sent events for one policy, and has to
 * outlive it because the policy is given pointers into it. The tests go from the draw itself,
 * through cases that leave no source, to a chosen source that throws.
 */
#include "ads/PercentAdAdapter.h"

#include "ads/AdShowListener.h"

#include "framework/config/AdConfig.h"

#include "engine/core/Random.h"
#include "engine/json/JsonReader.h"

#include "tests/support/FakeAdSources.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using VeskGames::Config::AdConfig;
using VeskGames::ad::AdPolicyDef;
using VeskGames::ad::PercentAdAdapter;

// The defaulted comparison lets a test compare the whole event list at once. An event without
// parameters differs from one with an empty set.
struct SentEvent {
    std::string name;
    std::optional<AdPolicyDef::Parameters> parameters;  // nullopt: sent without parameters
    bool operator==(const SentEvent&) const = default;
};

// Def() hands out the address of the registry and a callback that captures this, so a Stage must
// stay in place and be declared before the policy that uses it.
struct Stage {
    Stage() { engine::Random::Seed(99); }

    AdPolicyDef Def()
    {
        return {.registry = &fakes.registry, .trackEvent = [this](const std::string& name, const AdPolicyDef::Parameters* p) {
                    // The parameters arrive by pointer and are copied, so the record stays good
                    // after the callback returns.
                    events.push_back({name, p ? std::optional(*p) : std::nullopt});
                }};
    }

    testing_support::LogCapture log;
    testing_support::FakeAdSources fakes;
    std::vector<SentEvent> events;
};

// An absent list gives the same empty result as an empty one, and an entry without an id still
// shows up as "(none)".
std::vector<std::string> AdIDs(const std::optional<std::vector<AdConfig>>& configs)
{
    std::vector<std::string> ids;
    for (const AdConfig& config : configs.value_or(std::vector<AdConfig>{})) ids.push_back(config.adID.value_or("(none)"));
    return ids;
}

TEST(PercentAdAdapterTest, WeightsZeroAndThreeAlwaysChooseTheSecond)
{
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        Stage stage;
        // Stage's constructor seeds the generator with 99, so the seed of this run has to be set
        // after it.
        engine::Random::Seed(static_cast<std::uint64_t>(run));
        stage.fakes.Add("max");
        stage.fakes.Add("debug");
        PercentAdAdapter policy(stage.Def());

        const auto inUse = policy.Init({testing_support::MakeAdConfig("max", "R", 0), testing_support::MakeAdConfig("debug", "R", 3)});

        EXPECT_EQ(AdIDs(inUse), std::vector<std::string>{"debug"});
        EXPECT_EQ(stage.events, (std::vector<SentEvent>{{"InitializePercentAd", AdPolicyDef::Parameters{{"ChoseAd", "debug"}}}}));
        // The single journal entry shows that the source that lost the draw was not even
        // initialised.
        EXPECT_EQ(stage.fakes.Journal(), std::vector<std::string>{"debug.init(debug-app)"});
        ASSERT_NE(policy.getConfig(), nullptr);
        EXPECT_EQ(policy.getConfig()->adID, "debug");
        EXPECT_TRUE(stage.log.Contains("Initialize PercentAd success :debug"));
    }
}

TEST(PercentAdAdapterTest, NothingToDrawMeansNoAds)
{
    struct Case {
        const char* name;
        std::vector<AdConfig> configs;
    };
    // Each list leaves a total weight of zero, by zeros, by a negative weight that counts as 0, by
    // a source missing from the registry, or by having no entries.
    const Case cases[] = {
        {"all weights zero", {testing_support::MakeAdConfig("max", "R", 0), testing_support::MakeAdConfig("debug", "R", 0)}},
        {"only negative weights", {testing_support::MakeAdConfig("max", "R", -4)}},
        {"only sources no class serves", {testing_support::MakeAdConfig("admob", "R", 5)}},
        {"no configuration", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        stage.fakes.Add("max");
        stage.fakes.Add("debug");
        PercentAdAdapter policy(stage.Def());

        EXPECT_EQ(policy.Init(c.configs), std::nullopt);

        EXPECT_EQ(stage.events, (std::vector<SentEvent>{{"InitializePercentAdError", std::nullopt}}));
        EXPECT_TRUE(stage.log.Contains("Initialize PercentAd failed"));
        EXPECT_TRUE(stage.fakes.Journal().empty());
        EXPECT_EQ(policy.getConfig(), nullptr);
        // Every operation of a policy without a source does nothing or answers false.
        for (int op = 0; op <= static_cast<int>(testing_support::AdOperation::CanShowHighInterstitialPrice); ++op) {
            const auto answer = testing_support::RunAdOperation(policy, static_cast<testing_support::AdOperation>(op));
            // Both false and no value at all pass, which covers operations that have no answer to
            // give.
            EXPECT_NE(answer, std::optional<bool>(true));
        }
    }
}

TEST(PercentAdAdapterTest, ASourceNoClassServesIsNeverDrawn)
{
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        Stage stage;
        engine::Random::Seed(static_cast<std::uint64_t>(run));
        stage.fakes.Add("max");
        PercentAdAdapter policy(stage.Def());

        // If admob took part in the draw, it would win about 100 times in 101, so twenty seeds in
        // a row choosing max show that its weight is left out.
        const auto inUse = policy.Init({testing_support::MakeAdConfig("admob", "R", 100), testing_support::MakeAdConfig("max", "R", 1)});

        EXPECT_EQ(AdIDs(inUse), std::vector<std::string>{"max"});
        EXPECT_TRUE(stage.log.HasError({"AdAdapter is Null![adID=admob]"}));
    }
}

TEST(PercentAdAdapterTest, ADrawnSourceThatCannotStartGivesNoAds)
{
    struct Case {
        const char* name;
        bool brokenConstructor;
        const char* expectedLog;
    };
    // Both failures end alike, with no configuration and false answers, and differ only in the
    // logged step.
    const Case cases[] = {
        {"init throws", false, "starting the ad source \"max\" failed: max broke in init"},
        {"constructor throws", true, "creating the ad source MaxAdAdapter failed: no SDK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        if (c.brokenConstructor) {
            stage.fakes.AddBroken("max");
        } else {
            stage.fakes.Add("max").throwsIn = {"init"};
        }
        PercentAdAdapter policy(stage.Def());

        EXPECT_EQ(policy.Init({testing_support::MakeAdConfig("max", "R", 1)}), std::nullopt);

        EXPECT_TRUE(stage.log.HasError({c.expectedLog}));
        EXPECT_EQ(policy.getConfig(), nullptr);
        EXPECT_FALSE(policy.canShowRewardAd());
    }
}

TEST(PercentAdAdapterTest, MalformedAndNegativeWeightsAreClampedAndLogged)
{
    // The second source weighs 0, so the first is chosen exactly when its weight reads as positive.
    struct Case {
        const char* weightJson;
        bool firstChosen;
        const char* expectedWarning;  // nullptr: none
    };
    const Case cases[] = {
        {"4", true, nullptr},
        {"null", true, nullptr},  // as if absent: weight 1
        {"\"heavy\"", true, "percentWeight"},
        {"2.5", true, "percentWeight"},
        {"1e12", true, "percentWeight"},
        {"-5", false, "a negative weight counts as 0"},
        {"0", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weightJson);
        Stage stage;
        stage.fakes.Add("max");
        // The weight is pasted in as raw JSON, so a case that wants a string has to bring its own
        // quotes.
        const std::string document = std::string(R"({"adID": "max", "enableReward": true, "percentWeight": )") + c.weightJson + "}";
        AdConfig first;
        // Parsing must succeed even for a malformed weight, which is reported as a warning and
        // does not reject the whole configuration.
        ASSERT_TRUE(engine::FromJsonText(document, first, "adConfigs[0]"));
        PercentAdAdapter policy(stage.Def());

        const auto inUse = policy.Init({first, testing_support::MakeAdConfig("max", "R", 0)});

        EXPECT_EQ(inUse.has_value(), c.firstChosen);
        if (c.expectedWarning) {
            EXPECT_TRUE(stage.log.Contains(engine::LogLevel::Warning, c.expectedWarning));
        } else {
            // A valid, zero or null weight must leave no warning of any kind, not just none about
            // the weight.
            EXPECT_TRUE(stage.log.Messages(engine::LogLevel::Warning).empty());
        }
    }
}

TEST(PercentAdAdapterTest, ThrowingSourceCallsAreLoggedAndAnswerFalse)
{
    Stage stage;
    testing_support::FakeAdSourceScript& script = stage.fakes.Add("max");
    script.rewardReady = true;
    // The three cover the different kinds of call: a preload, a question that returns a bool, and
    // a show that has a listener waiting.
    script.throwsIn = {"showRewardVideo", "canShowInterstitialAd", "preloadRewardVideoAd"};
    PercentAdAdapter policy(stage.Def());
    AdConfig config = testing_support::MakeAdConfig("max", "RI", 1);
    ASSERT_TRUE(policy.Init({config}).has_value());
    auto listener = std::make_shared<VeskGames::ad::AdShowListener>();
    std::vector<std::string> errors;
    listener->onErrorListener.Add([&](const std::string& codeID, const std::string&) { errors.push_back(codeID); });

    // An exception that got out of the policy would fail the test at this call.
    policy.preloadRewardVideoAd(true, nullptr, false, "");
    EXPECT_FALSE(policy.canShowInterstitialAd());
    policy.showRewardVideo(listener, "getGold");

    // The show that broke still ends: the caller hears an error for the unit.
    EXPECT_EQ(errors, std::vector<std::string>{"max-reward"});
    for (const char* operation : {"preloadRewardVideoAd", "canShowInterstitialAd", "showRewardVideo"}) {
        EXPECT_TRUE(stage.log.HasError({"ad source \"max\" failed in ", operation, "max broke in"})) << operation;
    }
}

} // namespace
