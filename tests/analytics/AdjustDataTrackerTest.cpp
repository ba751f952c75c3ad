/*
 * Tests the Adjust sink against an SDK that answers with a scripted list of networks and journals
 * the calls it gets. Answers arrive on the SDK's own thread and are posted to the dispatcher; a
 * frame then stores the network, sends one organic judgement and calls the requests waiting for
 * the install status. Tests therefore start the tracker, move the clock and call Deliver() before
 * they look at results. What happened is read from the sent list, the preferences, the SDK journal
 * and the log.
 */
#include "analytics/AdjustDataTracker.h"

#include "analytics/DataTrackingManager.h"

#include "framework/config/AppConfig.h"
#include "framework/utils/GameUtils.h"

#include "tests/support/AppConfigResource.h"
#include "tests/support/SinkStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using VeskGames::BuildTools::Config::AppConfig;
using VeskGames::Tracking::TrackParameters;

namespace {

struct SentEvent {
    std::string name;
    TrackParameters parameters;
};

// The "seconds" parameter of a judgement; "" when it has none.
std::string SecondsOf(const SentEvent& event)
{
    const std::string* seconds = VeskGames::Tracking::FindParameter(event.parameters, "seconds");
    return seconds != nullptr ? *seconds : "";
}

// Each name becomes one answer of the SDK, in the given order. An empty list makes an SDK that
// never answers.
platform::DeviceProfile ProfileAnswering(std::vector<std::string> networks)
{
    platform::DeviceProfile profile = testing_support::SampleDeviceProfile();
    // The sample profile's own answers would otherwise come before the given ones.
    profile.attributions.clear();
    for (std::string& network : networks) profile.attributions.push_back({.network = std::move(network)});
    return profile;
}

struct AdjustStage {
    explicit AdjustStage(std::vector<std::string> networks = {"Organic"}) : stage(ProfileAnswering(std::move(networks)))
    {
        config.adjustKey = "adjust-app-token";
        // A flat list of pairs, event name then token: Level_Start maps to tok111 and
        // EVENT_AD_VIEW to tok222.
        config.adjustTrackEvent = {"Level_Start", "tok111", "EVENT_AD_VIEW", "tok222"};
        config.debug = true;  // keeps the log on when init applies the log switch
        config.init();
        tracker = std::make_unique<AdjustDataTracker>(config, [this](const std::string& name, const TrackParameters* parameters) {
            // The parameters come by pointer, so they are copied to be read later; a null pointer
            // is kept as an empty set.
            sent.push_back({name, parameters != nullptr ? *parameters : TrackParameters{}});
        });
        // Set before any start, because the judgement's seconds are measured from the time the
        // clock gives at the start.
        tracker->SetClock([this] { return now; });
    }
    // Lets the SDK's callbacks arrive and the dispatcher run what they posted.
    void Deliver()
    {
        // The wait has to come first: a frame run before the callbacks have posted their work
        // would find nothing to do.
        tracker->Sdk().WaitForCallbacks();
        stage.Frame();
    }

    testing_support::SinkStage stage;
    AppConfig config;
    std::vector<SentEvent> sent;
    // In milliseconds. The tracker reads it through the lambda, so adding 2500 passes two and a
    // half seconds.
    std::int64_t now = 1'766'700'000'000;
    // The last member, so it is destroyed first, while the list, clock and configuration it uses
    // still exist.
    std::unique_ptr<AdjustDataTracker> tracker;
};

} // namespace

// Two answers arrive, "Organic" and then "Facebook Installs". Only the first is judged, hence one
// event with organic true, while the stored network is the last one heard. The 2500 ms between
// start and delivery become "2" seconds.
TEST(AdjustDataTrackerTest, FirstOrganicAttributionIsStoredJudgedOnceAndAnswersTheWaitingRequest)
{
    AdjustStage adjust({"Organic", "Facebook Installs"});
    std::vector<bool> answers;
    adjust.tracker->GetInstallStatus([&](bool isOrganic) { answers.push_back(isOrganic); });
    // No network is stored yet, so the request waits and does not guess.
    EXPECT_TRUE(answers.empty());
    adjust.tracker->doManualInit(true);
    adjust.now += 2500;
    adjust.Deliver();

    EXPECT_EQ(engine::Prefs::GetString(AdjustDataTracker::AttributionNetworkKey), "Facebook Installs");
    ASSERT_EQ(adjust.sent.size(), 1u);
    EXPECT_EQ(adjust.sent[0].name, "AdjustOrganicJudgement");
    EXPECT_EQ(adjust.sent[0].parameters, (TrackParameters{{"seconds", "2"}, {"organic", "true"}}));
    // The waiting request stays registered: it hears every later attribution too.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(adjust.stage.log.Contains("Adjust 自然量判断Organic:True"));
}

// The SDK is never started and no frame runs, so both answers come straight from the stored
// network inside the call. "ORGANIC" counts as organic, which shows that case is ignored. The
// first request was answered at once and is not called again by the second.
TEST(AdjustDataTrackerTest, InstallStatusAnswersAtOnceOnceANetworkIsStored)
{
    AdjustStage adjust;
    engine::Prefs::SetString(AdjustDataTracker::AttributionNetworkKey, "ORGANIC");
    std::vector<bool> answers;
    adjust.tracker->GetInstallStatus([&](bool isOrganic) { answers.push_back(isOrganic); });
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    engine::Prefs::SetString(AdjustDataTracker::AttributionNetworkKey, "Google Ads");
    adjust.tracker->GetInstallStatus([&](bool isOrganic) { answers.push_back(isOrganic); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST(AdjustDataTrackerTest, WaitingAnswerComesThroughTheDispatcherNeverFromTheSdkThread)
{
    AdjustStage adjust;
    bool answered = false;
    adjust.tracker->GetInstallStatus([&](bool) { answered = true; });
    adjust.tracker->doManualInit(false);
    adjust.tracker->Sdk().WaitForCallbacks();
    // The SDK has answered by now, yet nothing is heard or stored: both wait for the frame, which
    // keeps them on the main thread.
    EXPECT_FALSE(answered);
    EXPECT_TRUE(engine::Prefs::GetString(AdjustDataTracker::AttributionNetworkKey).empty());
    adjust.stage.Frame();
    EXPECT_TRUE(answered);
}

// Ties go to the even neighbour: 2500 ms is 2.5 and gives 2, 3500 ms is 3.5 and gives 4. The last
// case is 400 days, 34,560,000,000 ms, which does not fit in 32 bits; the LL suffix keeps the
// multiplication itself from overflowing.
TEST(AdjustDataTrackerTest, JudgementSecondsAreRoundedHalfToEven)
{
    struct Case {
        std::int64_t elapsedMs;
        const char* seconds;
    };
    const Case cases[] = {{2500, "2"}, {3500, "4"}, {3499, "3"}, {0, "0"}, {86'400'000LL * 400, "34560000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        AdjustStage adjust;
        adjust.tracker->doManualInit(true);
        adjust.now += c.elapsedMs;
        adjust.Deliver();
        ASSERT_EQ(adjust.sent.size(), 1u);
        EXPECT_EQ(SecondsOf(adjust.sent[0]), c.seconds);
    }
}

// One SDK answers with an empty network name, the other never answers. Neither may be read as
// organic or as paid: the request stays waiting, no judgement is sent and no network is stored.
TEST(AdjustDataTrackerTest, AnswersWithoutANetworkAndAMissingAnswerLeaveTheStatusUnknown)
{
    for (const auto& networks : {std::vector<std::string>{""}, std::vector<std::string>{}}) {
        SCOPED_TRACE(networks.size());
        AdjustStage adjust(networks);
        bool answered = false;
        adjust.tracker->GetInstallStatus([&](bool) { answered = true; });
        adjust.tracker->doManualInit(true);
        adjust.Deliver();
        EXPECT_FALSE(answered);
        EXPECT_TRUE(adjust.sent.empty());
        EXPECT_TRUE(engine::Prefs::GetString(AdjustDataTracker::AttributionNetworkKey).empty());
    }
}

// Without manual start the SDK starts at once. With it, init waits while the stored flag is 0 and
// starts when it is 1, as after a manual start in an earlier run.
TEST(AdjustDataTrackerTest, InitStartsTheSdkUnlessAManualStartIsStillPending)
{
    struct Case {
        bool manualInit;
        int trackIoInit;
        bool started;
    };
    const Case cases[] = {{false, 0, true}, {true, 0, false}, {true, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.manualInit << "/" << c.trackIoInit);
        AdjustStage adjust;
        // Changed after the tracker was built and still seen by init: the tracker works from this
        // object, so the configuration has to outlive it.
        adjust.config.trackingIOManualInit = c.manualInit;
        engine::Prefs::SetInt(VeskGames::Utils::GameUtils::CommonUtils_TRACKIO, c.trackIoInit);
        adjust.tracker->init("");
        EXPECT_EQ(adjust.tracker->Sdk().IsStarted(), c.started);
    }
}

// The second start comes ten seconds after the first. It must add no start record and must not
// reset the start time, which would turn the judgement's "10" into "0".
TEST(AdjustDataTrackerTest, ASecondStartIsSkippedAndTheSessionCarriesTheInstallationId)
{
    AdjustStage adjust;
    adjust.tracker->doManualInit(false);
    adjust.now += 10'000;
    adjust.tracker->doManualInit(true);
    adjust.Deliver();
    const auto starts = adjust.stage.Journal(platform::analytics::AdjustSdk::JournalFileName, "start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["sessionPartnerParameters"].size(), 1u);
    EXPECT_TRUE(starts[0]["sessionPartnerParameters"].contains("deviceudid"));
    // Timing counts from the first start.
    ASSERT_EQ(adjust.sent.size(), 1u);
    EXPECT_EQ(SecondsOf(adjust.sent[0]), "10");
    const std::string udid = VeskGames::Utils::GameUtils::GetUDID();
    // The whole journal is searched, not just the start record, because the installation id must
    // appear in none of its lines. The parameter's key is there, its plain value is not.
    EXPECT_EQ(engine::Json(adjust.stage.Journal(platform::analytics::AdjustSdk::JournalFileName)).dump().find(udid),
              std::string::npos);
}

// Three events go in and two come out: Level_Finish has no token in the configuration, so it is
// dropped. The second event shows that null parameters are accepted.
TEST(AdjustDataTrackerTest, EventsWithATokenAreSentWithTheirParametersAndOthersNotAtAll)
{
    AdjustStage adjust;
    adjust.tracker->doManualInit(false);
    const TrackParameters parameters{{"level", "3"}};
    adjust.tracker->trackEvent("Level_Start", "", &parameters, nullptr);
    adjust.tracker->trackEvent("EVENT_AD_VIEW", "", nullptr, nullptr);
    adjust.tracker->trackEvent("Level_Finish", "", &parameters, nullptr);

    const auto events = adjust.stage.Journal(platform::analytics::AdjustSdk::JournalFileName, "trackEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["eventToken"], "tok111");
    EXPECT_EQ(events[0]["partnerParameters"], (engine::Json{{"level", "3"}}));
    EXPECT_EQ(events[1]["eventToken"], "tok222");
    EXPECT_EQ(events[1]["outcome"], "sent");
    EXPECT_TRUE(adjust.stage.log.Contains("Adjust track eventtok111"));
}

// The inner block ends the tracker's life. The static pointer must be cleared with it, or later
// callers would reach a destroyed object.
TEST(AdjustDataTrackerTest, InstanceIsTheLiveSinkAndEmptyAfterIt)
{
    {
        AdjustStage adjust;
        EXPECT_EQ(AdjustDataTracker::Instance(), adjust.tracker.get());
    }
    EXPECT_EQ(AdjustDataTracker::Instance(), nullptr);
}

// Run under ThreadSanitizer by scripts/test: SDK threads answer while the frame loop runs.
TEST(AdjustDataTrackerTest, CallbacksOfFourSdkThreadsReachTheirListenersOnTheMainThreadOnly)
{
    constexpr int Threads = 4;
    constexpr int CallbacksPerThread = 1000;
    std::vector<std::string> expected;
    for (int i = 0; i < CallbacksPerThread; ++i) expected.push_back("net-" + std::to_string(i));
    // The four SDKs share this profile, so each gives 1000 answers and 4000 callbacks are expected
    // in all.
    platform::DeviceProfile profile = ProfileAnswering(expected);
    testing_support::SinkStage stage(profile);
    AppConfig config;
    config.adjustKey = "adjust-app-token";
    config.debug = true;
    config.init();

    const auto mainThread = std::this_thread::get_id();
    // A plain bool, written by callbacks that must run on this thread. A callback from another
    // thread would also be a data race for ThreadSanitizer to report.
    bool offMainThread = false;
    std::vector<std::vector<bool>> heard(Threads);  // before the trackers: it outlives their threads
    std::vector<std::unique_ptr<AdjustDataTracker>> trackers;
    for (int t = 0; t < Threads; ++t) {
        trackers.push_back(std::make_unique<AdjustDataTracker>(config, [&](const std::string&, const TrackParameters*) {
            offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
        }));
        // t is captured by value because the loop variable is gone by the time the callback runs;
        // the rest is captured by reference and outlives the trackers.
        trackers.back()->GetInstallStatus([&, t](bool isOrganic) {
            offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
            heard[t].push_back(isOrganic);
        });
    }
    // Starting comes after the loop that registers the listeners, so no answer can arrive before
    // its listener is in place.
    for (auto& tracker : trackers) tracker->doManualInit(true);

    // Bounds the loop below: a lost answer ends in a failed check after a minute, not in a test
    // that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto allHeard = [&] {
        for (const auto& list : heard) {
            if (list.size() < expected.size()) return false;
        }
        return true;
    };
    while (!allHeard() && std::chrono::steady_clock::now() < deadline) stage.Frame();

    // Every answer of every SDK reached its listener, each on the main thread, none organic.
    EXPECT_TRUE(allHeard());
    EXPECT_FALSE(offMainThread);
    for (const auto& list : heard) EXPECT_EQ(std::find(list.begin(), list.end(), true), list.end());
}

TEST(AdjustDataTrackerTest, TheStartUpHookRegistersTheSinkWithTheTrackingManager)
{
    testing_support::SinkStage stage;
    testing_support::AppConfigResource resource(R"({"adjustKey": "adjust-app-token", "debug": true})");
    auto& manager = VeskGames::Tracking::DataTrackingManager::Instance();
    AdjustDataTracker::OnStartupBeforeFirstScene();
    EXPECT_TRUE(manager.HasTracker(typeid(AdjustDataTracker)));
    ASSERT_NE(AdjustDataTracker::Instance(), nullptr);
    // The judgement goes out through the manager.
    AdjustDataTracker::Instance()->OnAttribution("Organic");
    EXPECT_TRUE(stage.log.Contains("trackEvent:AdjustOrganicJudgement"));
    // The manager outlives a single test unless its object is destroyed. The frame that follows
    // lets the removal finish while the stage still exists.
    stage.world.Destroy(&manager.Object());
    stage.Frame();
}

TEST(AdjustDataTrackerTest, ASinkThatThrowsBeforeItNeverKeepsAnEventFromAdjust)
{
    // Throws for events alone; the other calls do nothing, so start-up passes and the failure
    // comes from the relay under test.
    struct ThrowingTracker final : VeskGames::Tracking::DataTracker {
        void init(const std::string&) override {}
        void doManualInit(bool) override {}
        void login() override {}
        void trackEvent(const std::string&, const std::string&, const TrackParameters*, const TrackParameters*) override
        {
            throw std::runtime_error("sink down");
        }
        void trackLevel(const std::string&, const std::string&) override {}
        void userSet(const std::string&) override {}
        void register_() override {}
    };
    testing_support::SinkStage stage;
    testing_support::AppConfigResource resource(
        R"({"adjustKey": "adjust-app-token", "adjustTrackEvent": ["Level_Start", "tok111"], "debug": true})");
    auto& manager = VeskGames::Tracking::DataTrackingManager::Instance();
    // Registered before the Adjust sink, so each event meets the exception first.
    manager.RegisterTracker(std::make_unique<ThrowingTracker>());
    AdjustDataTracker::OnStartupBeforeFirstScene();
    ASSERT_NE(AdjustDataTracker::Instance(), nullptr);
    AdjustDataTracker::Instance()->doManualInit(false);

    const TrackParameters parameters{{"level", "7"}};
    // Sent twice to show that one failure neither drops the failing event for later sinks nor
    // blocks the next event.
    for (int i = 0; i < 2; ++i) manager.trackEvent("Level_Start", &parameters);
    const auto events = stage.Journal(platform::analytics::AdjustSdk::JournalFileName, "trackEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["eventToken"], "tok111");
    EXPECT_EQ(events[1]["partnerParameters"], (engine::Json{{"level", "7"}}));
    EXPECT_TRUE(stage.log.HasError({"sink down"}));
    stage.world.Destroy(&manager.Object());
    stage.Frame();
}
