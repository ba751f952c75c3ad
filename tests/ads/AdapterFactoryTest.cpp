/*
 * Checks how the three load policies choose among several ad sources, using scripted fakes that
 * record the calls they receive. A test registers fakes, builds one configuration per source,
 * obtains a policy from the factory, and must run Init before asking its adapter for anything. The
 * first test is a table of operations with the journal and answer each should give. The others
 * cover the mapping from load type to policy class, which configurations Init reports back, and
 * what happens when no source can be made. Draws are made predictable mainly through weights of 0
 * or a single candidate.
 */
#include "ads/AdapterFactory.h"

#include "ads/CompositeAdAdapter.h"
#include "ads/IAdAdapter.h"
#include "ads/PercentAdAdapter.h"
#include "ads/PercentEachAdAdapter.h"

#include "engine/core/Random.h"

#include "tests/support/FakeAdSources.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using AdConstant::AdLoadType;
using testing_support::AdOperation;

struct SourceCase {
    const char* adID;
    const char* serves;  // see MakeAdConfig
    const char* ready;   // r reward, i interstitial, m image interstitial, p high reward price, q high interstitial price
    int weight = 1;
};

// Expected calls are written as "source.method" in the order they should happen. Operations that
// return nothing expect an empty answer, written {}, which is different from false. The readiness
// and price rows expect a true or false answer and no journal entry.
struct SelectionCase {
    const char* name;
    AdLoadType policy;
    std::vector<SourceCase> sources;
    AdOperation operation;
    std::vector<std::string> expectedCalls;
    std::optional<bool> expectedAnswer;
};

// An empty letters string gives false for every letter, which is how "" describes a source with
// nothing ready.
bool Has(const char* letters, char letter) { return std::string(letters).find(letter) != std::string::npos; }

TEST(AdapterFactoryTest, EachPolicyPicksTheSourcesItsRulesName)
{
    // Composite walks the sources in order and can fall back: with max not ready, debug shows.
    // Percent is bound to its one draw, so with weights 0 and 3 it uses debug and shows nothing if
    // debug is not ready, even though max is. PercentEach filters first and then draws, so a
    // source of weight 9 that is not ready loses to a ready one of weight 1. Some of its
    // conditions are checked only after the draw and cause no second draw: image readiness is
    // false when debug is drawn without an image ID, although max has one.
    const SelectionCase cases[] = {
        // Composite: the first suitable source in configuration order.
        {"composite reward uses the first ready source", AdLoadType::Composite,
         {{"max", "R", "r"}, {"debug", "R", "r"}}, AdOperation::ShowReward, {"max.showRewardVideo"}, {}},
        {"composite reward falls back to the next ready source", AdLoadType::Composite,
         {{"max", "R", ""}, {"debug", "R", "r"}}, AdOperation::ShowReward, {"debug.showRewardVideo"}, {}},
        {"composite reward skips a ready source without the switch", AdLoadType::Composite,
         {{"max", "", "r"}, {"debug", "R", "r"}}, AdOperation::ShowReward, {"debug.showRewardVideo"}, {}},
        {"composite reward with nothing ready shows nothing", AdLoadType::Composite,
         {{"max", "R", ""}, {"debug", "R", ""}}, AdOperation::ShowReward, {}, {}},
        {"composite interstitial", AdLoadType::Composite,
         {{"max", "I", ""}, {"debug", "I", "i"}}, AdOperation::ShowInterstitial, {"debug.showInterstitialAd"}, {}},
        {"composite image interstitial needs only an image id", AdLoadType::Composite,
         {{"max", "I", "m"}, {"debug", "M", "m"}}, AdOperation::ShowImageInterstitial,
         {"debug.showImageInterstitialAd"}, {}},
        {"composite preloads every source with the switch", AdLoadType::Composite,
         {{"max", "R", ""}, {"debug", "I", ""}, {"other", "R", "r"}}, AdOperation::PreloadReward,
         {"max.preloadRewardVideoAd", "other.preloadRewardVideoAd"}, {}},
        {"composite interstitial preload", AdLoadType::Composite,
         {{"max", "I", ""}, {"debug", "R", ""}}, AdOperation::PreloadInterstitial, {"max.preloadInterstitialAd"}, {}},
        {"composite image preload needs the switch and an image id", AdLoadType::Composite,
         {{"max", "I", ""}, {"debug", "IM", ""}, {"other", "M", ""}}, AdOperation::PreloadImageInterstitial,
         {"debug.preloadImageInterstitialAd"}, {}},
        {"composite banner uses the first with the switch", AdLoadType::Composite,
         {{"max", "", ""}, {"debug", "B", ""}, {"other", "B", ""}}, AdOperation::ShowBanner, {"debug.showBannerAd"}, {}},
        {"composite hides every banner", AdLoadType::Composite,
         {{"max", "B", ""}, {"debug", "", ""}, {"other", "B", ""}}, AdOperation::HideBanner,
         {"max.hideBanner", "other.hideBanner"}, {}},
        {"composite native", AdLoadType::Composite,
         {{"max", "", ""}, {"debug", "N", ""}, {"other", "N", ""}}, AdOperation::ShowNative, {"debug.showNative"}, {}},
        {"composite hides only the first native", AdLoadType::Composite,
         {{"max", "N", ""}, {"debug", "N", ""}}, AdOperation::HideNative, {"max.hideNative"}, {}},
        {"composite splash", AdLoadType::Composite,
         {{"max", "", ""}, {"debug", "S", ""}}, AdOperation::ShowSplash, {"debug.showSplash"}, {}},
        {"composite reward readiness", AdLoadType::Composite,
         {{"max", "R", ""}, {"debug", "R", "r"}}, AdOperation::CanShowReward, {}, true},
        {"composite reward readiness needs the switch", AdLoadType::Composite,
         {{"max", "I", "r"}}, AdOperation::CanShowReward, {}, false},
        {"composite interstitial readiness", AdLoadType::Composite,
         {{"max", "I", "i"}}, AdOperation::CanShowInterstitial, {}, true},
        {"composite image readiness needs an image id", AdLoadType::Composite,
         {{"max", "I", "m"}}, AdOperation::CanShowImageInterstitial, {}, false},
        {"composite high reward price", AdLoadType::Composite,
         {{"max", "I", "p"}, {"debug", "R", "p"}}, AdOperation::CanShowHighRewardPrice, {}, true},
        {"composite high reward price needs the reward switch", AdLoadType::Composite,
         {{"max", "I", "p"}}, AdOperation::CanShowHighRewardPrice, {}, false},
        {"composite high interstitial price", AdLoadType::Composite,
         {{"max", "I", "q"}}, AdOperation::CanShowHighInterstitialPrice, {}, true},

        // Percent: only the source drawn at Init (the others weigh 0 here).
        {"percent shows from the drawn source", AdLoadType::Percent,
         {{"max", "R", "r", 0}, {"debug", "R", "r", 3}}, AdOperation::ShowReward, {"debug.showRewardVideo"}, {}},
        {"percent shows nothing when the drawn source is not ready", AdLoadType::Percent,
         {{"max", "R", "r", 0}, {"debug", "R", "", 3}}, AdOperation::ShowReward, {}, {}},
        {"percent needs the switch to show", AdLoadType::Percent,
         {{"max", "", "r"}}, AdOperation::ShowReward, {}, {}},
        {"percent needs the switch for readiness", AdLoadType::Percent,
         {{"max", "", "r"}}, AdOperation::CanShowReward, {}, false},
        {"percent reward readiness", AdLoadType::Percent,
         {{"max", "R", "r"}}, AdOperation::CanShowReward, {}, true},
        {"percent preload with the switch", AdLoadType::Percent,
         {{"max", "R", "", 0}, {"debug", "R", "", 1}}, AdOperation::PreloadReward, {"debug.preloadRewardVideoAd"}, {}},
        {"percent no preload without the switch", AdLoadType::Percent,
         {{"max", "I", ""}}, AdOperation::PreloadReward, {}, {}},
        {"percent image preload needs an image id", AdLoadType::Percent,
         {{"max", "I", ""}}, AdOperation::PreloadImageInterstitial, {}, {}},
        {"percent image preload", AdLoadType::Percent,
         {{"max", "IM", ""}}, AdOperation::PreloadImageInterstitial, {"max.preloadImageInterstitialAd"}, {}},
        {"percent image interstitial", AdLoadType::Percent,
         {{"max", "M", "m"}}, AdOperation::ShowImageInterstitial, {"max.showImageInterstitialAd"}, {}},
        {"percent banner", AdLoadType::Percent, {{"max", "B", ""}}, AdOperation::ShowBanner, {"max.showBannerAd"}, {}},
        {"percent hides its native", AdLoadType::Percent, {{"max", "N", ""}}, AdOperation::HideNative, {"max.hideNative"}, {}},
        {"percent splash needs the switch", AdLoadType::Percent, {{"max", "B", ""}}, AdOperation::ShowSplash, {}, {}},
        {"percent high interstitial price", AdLoadType::Percent,
         {{"max", "I", "q"}}, AdOperation::CanShowHighInterstitialPrice, {}, true},

        // PercentEach: a draw among the suitable sources at each request.
        {"each preloads every source not ready, whatever its switch", AdLoadType::PercentEach,
         {{"max", "R", "r"}, {"debug", "", ""}}, AdOperation::PreloadReward, {"debug.preloadRewardVideoAd"}, {}},
        {"each interstitial preload", AdLoadType::PercentEach,
         {{"max", "I", "i"}, {"debug", "", ""}}, AdOperation::PreloadInterstitial, {"debug.preloadInterstitialAd"}, {}},
        {"each draws among the ready sources only", AdLoadType::PercentEach,
         {{"max", "R", "", 9}, {"debug", "", "r", 1}}, AdOperation::ShowReward, {"debug.showRewardVideo"}, {}},
        {"each draws by the candidates' weights", AdLoadType::PercentEach,
         {{"max", "R", "r", 0}, {"debug", "R", "r", 2}}, AdOperation::ShowReward, {"debug.showRewardVideo"}, {}},
        {"each shows nothing with nothing ready", AdLoadType::PercentEach,
         {{"max", "R", ""}}, AdOperation::ShowReward, {}, {}},
        {"each interstitial", AdLoadType::PercentEach,
         {{"max", "I", ""}, {"debug", "", "i"}}, AdOperation::ShowInterstitial, {"debug.showInterstitialAd"}, {}},
        {"each image interstitial drawn without an image id shows nothing", AdLoadType::PercentEach,
         {{"max", "I", "m"}}, AdOperation::ShowImageInterstitial, {}, {}},
        {"each image interstitial", AdLoadType::PercentEach,
         {{"max", "M", "m"}}, AdOperation::ShowImageInterstitial, {"max.showImageInterstitialAd"}, {}},
        {"each image preload draws among those with the switch and an id", AdLoadType::PercentEach,
         {{"max", "I", "", 5}, {"debug", "IM", "", 1}}, AdOperation::PreloadImageInterstitial,
         {"debug.preloadImageInterstitialAd"}, {}},
        {"each image preload without a candidate", AdLoadType::PercentEach,
         {{"max", "M", ""}}, AdOperation::PreloadImageInterstitial, {}, {}},
        {"each banner drawn among those with the switch", AdLoadType::PercentEach,
         {{"max", "B", "", 0}, {"debug", "B", "", 1}, {"other", "", "", 9}}, AdOperation::ShowBanner,
         {"debug.showBannerAd"}, {}},
        {"each hides every banner", AdLoadType::PercentEach,
         {{"max", "B", ""}, {"debug", "B", ""}}, AdOperation::HideBanner, {"max.hideBanner", "debug.hideBanner"}, {}},
        {"each hides every native", AdLoadType::PercentEach,
         {{"max", "N", ""}, {"debug", "N", ""}}, AdOperation::HideNative, {"max.hideNative", "debug.hideNative"}, {}},
        {"each native", AdLoadType::PercentEach,
         {{"max", "", "", 9}, {"other", "N", "", 1}}, AdOperation::ShowNative, {"other.showNative"}, {}},
        {"each splash", AdLoadType::PercentEach,
         {{"max", "", "", 9}, {"debug", "S", "", 1}}, AdOperation::ShowSplash, {"debug.showSplash"}, {}},
        {"each reward readiness ignores the switch", AdLoadType::PercentEach,
         {{"max", "", "r"}}, AdOperation::CanShowReward, {}, true},
        {"each interstitial readiness", AdLoadType::PercentEach,
         {{"max", "I", ""}}, AdOperation::CanShowInterstitial, {}, false},
        {"each image readiness of the drawn source", AdLoadType::PercentEach,
         {{"max", "M", "m", 0}, {"debug", "M", "m", 1}}, AdOperation::CanShowImageInterstitial, {}, true},
        {"each image readiness needs the drawn source's image id", AdLoadType::PercentEach,
         {{"max", "M", "m", 0}, {"debug", "", "m", 1}}, AdOperation::CanShowImageInterstitial, {}, false},
        {"each high reward price of the drawn source", AdLoadType::PercentEach,
         {{"max", "R", "p", 0}, {"debug", "R", "p", 1}}, AdOperation::CanShowHighRewardPrice, {}, true},
        {"each high reward price needs the drawn source's switch", AdLoadType::PercentEach,
         {{"max", "R", "p", 0}, {"debug", "I", "p", 1}}, AdOperation::CanShowHighRewardPrice, {}, false},
        {"each high interstitial price", AdLoadType::PercentEach,
         {{"max", "I", "q"}}, AdOperation::CanShowHighInterstitialPrice, {}, true},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        // Seeding inside the loop gives every row the same random sequence, so a result does not
        // depend on how many draws earlier rows made.
        engine::Random::Seed(20261226);
        testing_support::FakeAdSources fakes;
        std::vector<VeskGames::Config::AdConfig> configs;
        for (const SourceCase& source : c.sources) {
            // The script is filled in before Init runs, and the reference is used only within this
            // iteration, before the next source is added.
            testing_support::FakeAdSourceScript& script = fakes.Add(source.adID);
            script.rewardReady = Has(source.ready, 'r');
            script.interstitialReady = Has(source.ready, 'i');
            script.imageInterstitialReady = Has(source.ready, 'm');
            script.highRewardPrice = Has(source.ready, 'p');
            script.highInterstitialPrice = Has(source.ready, 'q');
            // Configurations keep the order of the row's sources, which Composite relies on when
            // it looks for the first suitable one.
            configs.push_back(testing_support::MakeAdConfig(source.adID, source.serves, source.weight));
        }
        // The policy receives a pointer to the registry, so the fakes are declared earlier and
        // outlive it. The event tracker accepts any arguments and does nothing, keeping tracking
        // out of the test.
        const auto policy = AdConstant::GetAdapterFactory(c.policy, {.registry = &fakes.registry, .trackEvent = [](auto&&...) {}});
        // A failed Init ends the whole test here, including the remaining rows, because nothing
        // after it would be meaningful.
        ASSERT_TRUE(policy->Init(configs).has_value());
        // Clearing after Init keeps anything the sources recorded while starting out of the
        // comparison, leaving just the calls made by the operation.
        fakes.ClearJournal();

        const std::optional<bool> answer = testing_support::RunAdOperation(policy->GetAdapter(), c.operation);

        // The comparison covers order and count, so an additional call to another source fails the
        // row just as a missing one does.
        EXPECT_EQ(fakes.Journal(), c.expectedCalls);
        EXPECT_EQ(answer, c.expectedAnswer);
    }
}

TEST(AdapterFactoryTest, MakesThePolicyTheLoadTypeNames)
{
    struct Case {
        int loadType;
        const char* expected;
    };
    // Only 1 and 3 select a percent policy. The value 2 and those outside the range, such as 7 and
    // -1, fall back to Composite rather than yielding no policy.
    const Case cases[] = {
        {0, "Composite"}, {1, "Percent"}, {2, "Composite"}, {3, "PercentEach"}, {7, "Composite"}, {-1, "Composite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadType);
        const auto policy = AdConstant::GetAdapterFactory(static_cast<AdLoadType>(c.loadType));
        // The concrete class is found by casting, and "other" keeps the pointer non-null for the
        // string comparison if none of the casts succeeds.
        const char* made = dynamic_cast<VeskGames::ad::PercentAdAdapter*>(policy.get())       ? "Percent"
                           : dynamic_cast<VeskGames::ad::PercentEachAdAdapter*>(policy.get()) ? "PercentEach"
                           : dynamic_cast<VeskGames::ad::CompositeAdAdapter*>(policy.get())   ? "Composite"
                                                                                              : "other";
        EXPECT_STREQ(made, c.expected);
        // A policy is its own adapter.
        EXPECT_EQ(dynamic_cast<VeskGames::ad::IAdAdapter*>(policy.get()), &policy->GetAdapter());
    }
}

} // namespace

namespace {

// Init hands back the configurations actually in use, in their original order, so one bad entry
// must not cost the others their place.
TEST(AdapterFactoryTest, PoliciesReturnOnlyConfigurationsThatProducedASource)
{
    struct Case {
        AdLoadType policy;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {AdLoadType::Composite, {"max", "debug"}},
        {AdLoadType::PercentEach, {"max", "debug"}},
        {AdLoadType::Percent, {"debug"}},  // the only drawable weight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        testing_support::LogCapture log;
        testing_support::FakeAdSources fakes;
        // Two sources work and two fail at different stages: flaky is created but throws when
        // started, while broken cannot be created at all. The ID admob is deliberately not added,
        // so the registry has nothing for it.
        fakes.Add("max");
        fakes.Add("debug");
        fakes.Add("flaky").throwsIn = {"init"};
        fakes.AddBroken("broken");
        const bool percent = c.policy == AdLoadType::Percent;
        // For Percent, max, broken and flaky weigh 0, leaving admob with 5 and debug with 1. Since
        // admob has no source, its weight must not take part in the draw; otherwise it would win
        // five times in six and the expected result of debug alone would not be stable.
        const std::vector<VeskGames::Config::AdConfig> configs = {
            testing_support::MakeAdConfig("max", "R", percent ? 0 : 1),
            testing_support::MakeAdConfig("admob", "R", 5),
            testing_support::MakeAdConfig("broken", "R", percent ? 0 : 1),
            testing_support::MakeAdConfig("flaky", "R", percent ? 0 : 1),
            testing_support::MakeAdConfig("debug", "R", 1),
        };
        const auto policy = AdConstant::GetAdapterFactory(c.policy, {.registry = &fakes.registry, .trackEvent = [](auto&&...) {}});

        const auto inUse = policy->Init(configs);

        // The result is dereferenced below, so an empty one has to stop the test here.
        ASSERT_TRUE(inUse.has_value());
        std::vector<std::string> ids;
        for (const VeskGames::Config::AdConfig& config : *inUse) ids.push_back(config.adID.value_or(""));
        EXPECT_EQ(ids, c.expected);
        // Each kind of failure has its own message: no source for the ID, creation failed, or
        // starting failed. They are expected only from the policies that try every configuration;
        // under Percent, the broken and flaky entries have no chance of being drawn.
        if (!percent) {
            EXPECT_TRUE(log.HasError({"AdAdapter is Null![adID=admob]"}));
            EXPECT_TRUE(log.HasError({"creating the ad source BrokenAdAdapter failed: no SDK"}));
            EXPECT_TRUE(log.HasError({"starting the ad source \"flaky\" failed"}));
        }
    }
}

// The configuration switches reward ads on, so the refusal comes from the empty registry and not
// from a disabled switch. All three policies have to behave alike here.
TEST(AdapterFactoryTest, NoSourceAtAllMeansNoAds)
{
    for (const AdLoadType policyType : {AdLoadType::Composite, AdLoadType::PercentEach, AdLoadType::Percent}) {
        SCOPED_TRACE(static_cast<int>(policyType));
        testing_support::LogCapture log;
        testing_support::FakeAdSources fakes;
        const auto policy = AdConstant::GetAdapterFactory(policyType, {.registry = &fakes.registry, .trackEvent = [](auto&&...) {}});

        // Init reports the absence of any usable source as an empty optional, not as an empty
        // list.
        EXPECT_EQ(policy->Init({testing_support::MakeAdConfig("admob", "R")}), std::nullopt);
        // The adapter must remain callable after a failed Init and answer false, so callers can
        // ask about readiness without first checking that ads were set up.
        EXPECT_FALSE(policy->GetAdapter().canShowRewardAd());
    }
}

} // namespace
