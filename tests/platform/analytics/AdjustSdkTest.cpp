/*
 * Exercises AdjustSdk from start to journal: which calls it refuses, on which thread it answers
 * and how personal values are written. The attributions and the advertising id come from the
 * device profile given to JavaBridgeSandbox, so a test builds that before it creates the SDK.
 * Callbacks run on the SDK's own thread, and WaitForCallbacks() must return before their results
 * are read. Refused calls are journaled with an outcome, so they can be checked like accepted
 * ones.
 */
#include "platform/analytics/AdjustSdk.h"

#include "tests/support/JavaBridgeSandbox.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

using platform::analytics::AdjustAttribution;
using platform::analytics::AdjustConfig;
using platform::analytics::AdjustEvent;
using platform::analytics::AdjustSdk;

namespace {

// Keeps the journal's order among lines of the same call, which the tests rely on when they
// compare outcomes or answers in sequence.
std::vector<engine::Json> Lines(const AdjustSdk& sdk, std::string_view call)
{
    std::vector<engine::Json> lines;
    for (engine::Json& line : platform::JsonLinesJournal::Read(sdk.JournalPath())) {
        if (line["call"] == call) lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

TEST(AdjustSdkTest, AttributionsOfTheProfileArriveInOrderOnTheSdkThread)
{
    platform::DeviceProfile profile = testing_support::SampleDeviceProfile();
    // The delays rise in list order, so arrival by due time and arrival by position give the same
    // sequence.
    profile.attributions = {{.network = "Organic", .delaySeconds = 0.0f}, {.network = "Facebook Installs", .delaySeconds = 0.01f}};
    testing_support::JavaBridgeSandbox bridge(profile);
    AdjustSdk sdk;

    std::mutex mutex;
    std::vector<std::string> networks;
    bool onCallerThread = false;
    const auto caller = std::this_thread::get_id();
    ASSERT_TRUE(sdk.start({.appToken = "app-token-123456",
                           .attributionChangedDelegate = [&](const AdjustAttribution& attribution) {
                               const std::lock_guard lock(mutex);
                               networks.push_back(attribution.network);
                               // Stays true once set, so a single callback on the starting thread
                               // is enough to fail the check below.
                               onCallerThread = onCallerThread || std::this_thread::get_id() == caller;
                           }}));
    sdk.WaitForCallbacks();

    EXPECT_EQ(networks, (std::vector<std::string>{"Organic", "Facebook Installs"}));
    EXPECT_FALSE(onCallerThread);
    const auto answers = Lines(sdk, "attribution");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["thread"], "adjust-callbacks");
    const auto starts = Lines(sdk, "start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["appToken"], "app-***(16)");
    // The start is journaled under the thread that called it, the answers above under the SDK's
    // thread.
    EXPECT_EQ(starts[0]["thread"], "main");
}

TEST(AdjustSdkTest, RefusesAStartWithoutTokenASecondStartAndEventsBeforeTheStart)
{
    testing_support::JavaBridgeSandbox bridge(testing_support::SampleDeviceProfile());
    AdjustSdk sdk;
    // An event sent too early is dropped, not queued: after the start the journal gains one "sent"
    // line for the second event and none for this one.
    sdk.trackEvent({.eventToken = "abc123"});
    // A refused start leaves the SDK unstarted, so the next one with a token can still succeed.
    EXPECT_FALSE(sdk.start({.appToken = ""}));
    EXPECT_FALSE(sdk.IsStarted());
    EXPECT_TRUE(sdk.start({.appToken = "token-one-2345"}));
    EXPECT_FALSE(sdk.start({.appToken = "token-two-2345"}));
    sdk.trackEvent({.eventToken = "abc123"});

    std::vector<std::string> outcomes;
    for (const auto& line : Lines(sdk, "start")) outcomes.push_back(line["outcome"]);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"no app token", "started", "already started"}));
    outcomes.clear();
    for (const auto& line : Lines(sdk, "trackEvent")) outcomes.push_back(line["outcome"]);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"not started", "sent"}));
}

TEST(AdjustSdkTest, PersonalPartnerParametersAndTheAdvertisingIdAreMaskedInTheJournal)
{
    platform::DeviceProfile profile = testing_support::SampleDeviceProfile();
    profile.googleAdId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    profile.attributions.clear();
    testing_support::JavaBridgeSandbox bridge(profile);
    AdjustSdk sdk;
    // Parameters may be added before the start. The key marks the value as personal, so its 37
    // characters are journaled as "5b2f***(37)".
    sdk.addSessionPartnerParameter("deviceudid", "5b2f0c1e-aaaa-bbbb-cccc-1766700000000");
    ASSERT_TRUE(sdk.start({.appToken = "app-token-123456"}));
    AdjustEvent event{.eventToken = "tok777"};
    event.addPartnerParameter("level", "12");
    event.addPartnerParameter("withdrawalAmount", "0.30");
    sdk.trackEvent(event);
    std::string adId;
    sdk.getGoogleAdId([&](const std::string& id) { adId = id; });
    sdk.WaitForCallbacks();

    // Masking concerns the journal alone; the callback receives the id in full.
    EXPECT_EQ(adId, profile.googleAdId);
    const auto sessions = Lines(sdk, "addSessionPartnerParameter");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]["value"], "5b2f***(37)");
    const auto events = Lines(sdk, "trackEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["eventToken"], "tok777");
    // The level is an ordinary key and stays readable. The amount "0.30" has four characters, too
    // few to show any, so just its length remains.
    EXPECT_EQ(events[0]["partnerParameters"], (engine::Json{{"level", "12"}, {"withdrawalAmount", "***(4)"}}));
    // Searching the text of the whole journal catches a value that slipped into any line or
    // member.
    const std::string text = engine::Json(platform::JsonLinesJournal::Read(sdk.JournalPath())).dump();
    EXPECT_EQ(text.find(profile.googleAdId), std::string::npos);
    // The first four characters are allowed by the mask, so the search needs a longer piece.
    EXPECT_EQ(text.find("5b2f0c1e"), std::string::npos);
}
