/*
 * Checks how tracking events are mirrored to a second server as requests that carry their data in
 * the URL. A remote configuration switches the mirror and gives its base URL; both are also stored
 * in preferences, and before any remote configuration the stored values serve init alone. The
 * tests build a MirrorStage, apply a configuration or stored values, call the tracker and, where
 * delivery matters, pump frames until the local track server has the requests. URL assembly is
 * also tested by itself, without a network.
 */
#include "analytics/VeskReYunTracker.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfig.h"
#include "framework/net/GameHttp.h"
#include "framework/platform/DeviceUtils.h"

#include "services/TrackService.h"

#include "engine/net/HttpClient.h"

#include "tests/support/LocalServices.h"
#include "tests/support/SinkStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using NewLogic::Config::GameConfig;
using VeskGames::VeskReYunTracker;
using VeskGames::BuildTools::Config::AppConfig;

namespace {

// Members are destroyed in reverse order, so the stage, whose world the HTTP client is attached
// to, outlives the client. The tracker is built from config before the constructor body fills it
// in, so the expected URLs depend on the tracker reading config when it is called and not when it
// is built.
struct MirrorStage {
    MirrorStage()
    {
        config.applicationID = "com.vesk.bubbles";
        config.version = "1.2.3";
        config.channelID = "vk_google";
        config.trackingIOKey = "reyun-key-0123456789";
        http.Attach(stage.world);
        framework::GameHttp::Use(&http);
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while http
    // still exists.
    ~MirrorStage() { framework::GameHttp::Use(nullptr); }

    // A remote configuration with the mirror switched on, pointing at the local services (with
    // the base URL's own ending, so that the join can be checked).
    void UseMirrorConfig(bool isOpen, const std::string& base)
    {
        TrackIoConfig trackIo;
        trackIo.OpenVeskReYunTracker = isOpen;
        trackIo.VeskReYunTrackerUrl = base;
        remote.trackIoConfig = trackIo;
        stage.UseRemoteConfig(remote);
    }
    std::vector<services::ReceivedTrackEvent> WaitForReceived(std::size_t count)
    {
        // One deadline covers two waits: for the server to have count requests, then for the
        // client to have none pending, as a request can be received before its reply is back. A
        // count of 0 leaves only the second wait. After a time-out the result can be short, so
        // callers that index it check its size first.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (services.Track().Received().size() < count && std::chrono::steady_clock::now() < deadline) stage.Frame();
        while (http.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) stage.Frame();
        return services.Track().Received();
    }

    testing_support::SinkStage stage;
    testing_support::LocalServices services;
    engine::HttpClient http;
    AppConfig config;
    GameConfig remote;
    VeskReYunTracker tracker{config};
};

std::string ParameterOf(const services::ReceivedTrackEvent& event, const std::string& key)
{
    // The first match wins. An unknown name is no error here; the caller's comparison has to catch
    // it.
    for (const auto& [name, value] : event.parameters) {
        if (name == key) return value;
    }
    return "";
}

} // namespace

TEST(VeskReYunTrackerTest, InitIsMirroredWithTheDeviceFieldsAndItsPairsJoinedInOrder)
{
    MirrorStage mirror;
    ASSERT_TRUE(mirror.services.IsRunning());
    mirror.UseMirrorConfig(true, mirror.services.BaseUrl());
    mirror.tracker.init("reyun-key-0123456789", "vk_google");
    const auto received = mirror.WaitForReceived(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].status, 200);

    // The time is live, so it is taken from the request and put into the expected URL. If the
    // parameter were absent, std::stoll would throw and end the test. The lower bound also rules
    // out a value in seconds.
    const std::string millis = ParameterOf(received[0], "currentTimeMillis");
    EXPECT_GT(std::stoll(millis), 1'700'000'000'000LL);
    // Order is part of the check: event id, device fields, then the two pairs init adds. Values
    // are encoded, with a space as + and a comma as %2C.
    const std::string expected =
        "/track/event/?eventId=100&device=android&OaidOrIdfv=oaid-0123456789&AndroidIdOrIdfa=a148faa8d76b100a"
        "&operatingSystem=Android+13&version=1.2.3&internet=ReachableViaLocalAreaNetwork&currentTimeMillis=" +
        millis + "&gamePackage=com.vesk.bubbles&deviceUDID=" + VeskGames::Utils::DeviceUtils::getDeviceUDID() +
        "&channel=vk_google&IMEI=861234567890123&appkey=reyun-key-0123456789"
        "&userAgent=Mozilla%2F5.0+%28Linux%3B+Android+12%29&geo=116.397128%2C39.916527&deviceModel=Desktop"
        "&trackingIOKey=reyun-key-0123456789&ChannelID=vk_google";
    EXPECT_EQ(received[0].target, expected);
    EXPECT_TRUE(mirror.tracker.isInit());
}

TEST(VeskReYunTrackerTest, ABaseUrlEndingInASlashKeepsTheDoubleSlashAndStillArrives)
{
    MirrorStage mirror;
    ASSERT_TRUE(mirror.services.IsRunning());
    // Base and path are joined as they stand, so the slash ending the base and the one opening the
    // path both stay.
    mirror.UseMirrorConfig(true, mirror.services.BaseUrl() + "/");
    mirror.tracker.setEvent("Level_Start");
    const auto received = mirror.WaitForReceived(1);
    ASSERT_EQ(received.size(), 1u);
    // rfind from position 0 can match only at the very start, so a result of 0 means the target
    // begins with this text.
    EXPECT_EQ(received[0].target.rfind("//track/event/?eventId=103&device=android&", 0), 0u);
    EXPECT_EQ(ParameterOf(received[0], "eventName"), "Level_Start");
    EXPECT_EQ(received[0].status, 200);
}

TEST(VeskReYunTrackerTest, BeforeAnyRemoteConfigurationOnlyInitIsMirroredAndOnlyWithTheStoredSwitch)
{
    struct Case {
        int storedSwitch;
        bool isInit;
        bool sent;
    };
    // Only the first row sends, as it takes both the stored switch and the init event.
    const Case cases[] = {{1, true, true}, {0, true, false}, {1, false, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.storedSwitch << "/" << c.isInit);
        MirrorStage mirror;
        engine::Prefs::SetInt(VeskReYunTracker::switchKey, c.storedSwitch);
        engine::Prefs::SetString(VeskReYunTracker::urlKey, mirror.services.BaseUrl());
        if (c.isInit) mirror.tracker.init("key-0123456789", "vk_google");
        else mirror.tracker.setTrackAdClick("max", "unit-1");
        // No frame has run since the call, so a request that was started still counts as pending.
        EXPECT_EQ(mirror.http.PendingCount(), c.sent ? 1u : 0u);
        mirror.WaitForReceived(c.sent ? 1 : 0);
    }
}

TEST(VeskReYunTrackerTest, TheRemoteConfigurationStoresTheSwitchAndTheUrlForLaterRuns)
{
    MirrorStage mirror;
    EXPECT_EQ(VeskReYunTracker::TrackUrl(), TrackIoConfig::BuiltInTrackServerUrl);
    mirror.UseMirrorConfig(false, "http://127.0.0.1:1");
    mirror.tracker.setEvent("x");
    EXPECT_FALSE(VeskReYunTracker::TrackOpen());
    EXPECT_EQ(VeskReYunTracker::TrackUrl(), "http://127.0.0.1:1");
    EXPECT_EQ(mirror.http.PendingCount(), 0u);
    mirror.UseMirrorConfig(true, "http://127.0.0.1:2");
    // This request is not waited for; the point is that the newer configuration replaces both
    // stored values.
    mirror.tracker.setEvent("x");
    EXPECT_TRUE(VeskReYunTracker::TrackOpen());
    EXPECT_EQ(engine::Prefs::GetString(VeskReYunTracker::urlKey), "http://127.0.0.1:2");
}

TEST(VeskReYunTrackerTest, PairsAreCheckedForEvenLengthAndValuesCannotAddParameters)
{
    const VeskReYunTracker::Fields device{{"device", "android"}, {"userAgent", "a b"}};
    struct Case {
        std::vector<std::string> pairs;
        const char* expected;
        bool isComplete;
    };
    // An odd number of entries gives a URL that stops after the event id, without even the device
    // fields, and a false flag. In the third row & and = become %26 and %3D, so the value stays
    // one parameter and cannot add a second eventId.
    const std::vector<Case> cases = {
        {{"eventName", "Level_Start"}, "http://h:1/track/event/?eventId=103&device=android&userAgent=a+b&eventName=Level_Start", true},
        {{"eventName"}, "http://h:1/track/event/?eventId=103", false},
        {{"eventName", "a&eventId=1"}, "http://h:1/track/event/?eventId=103&device=android&userAgent=a+b&eventName=a%26eventId%3D1", true},
        {{}, "http://h:1/track/event/?eventId=103&device=android&userAgent=a+b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Starts as the opposite of the expected value, so the check below passes only if
        // BuildMirrorUrl sets the flag in both outcomes.
        bool isComplete = !c.isComplete;
        EXPECT_EQ(VeskReYunTracker::BuildMirrorUrl("http://h:1", VeskReYunTracker::EventId::setEvent, device, c.pairs, isComplete),
                  c.expected);
        EXPECT_EQ(isComplete, c.isComplete);
    }
}

TEST(VeskReYunTrackerTest, TheLogNeverShowsIdsKeysOrAccountsInClear)
{
    MirrorStage mirror;
    mirror.UseMirrorConfig(true, mirror.services.BaseUrl());
    mirror.tracker.init("reyun-key-0123456789", "vk_google");
    // The account has the same text as the Android id among the device fields, so one search below
    // covers both.
    mirror.tracker.login("a148faa8d76b100a", "s1");
    mirror.WaitForReceived(2);
    // Shows first that the URL was logged at all; with nothing logged, the searches below would
    // pass without proving anything.
    EXPECT_TRUE(mirror.stage.log.Contains("##########" + mirror.services.BaseUrl() + "/track/event/?eventId=100"));
    for (const char* secret : {"a148faa8d76b100a", "oaid-0123456789", "861234567890123", "reyun-key-0123456789", "116.397128"}) {
        SCOPED_TRACE(secret);
        EXPECT_FALSE(mirror.stage.log.Contains(secret));
    }
    // The track server's journal file keeps the names of personal values, never the values.
    const std::string journal = engine::Json(platform::JsonLinesJournal::Read(mirror.services.Track().JournalFile())).dump();
    // Event 101 is the login. Finding it shows that the journal has content before the two absent
    // values are looked for.
    EXPECT_NE(journal.find("\"eventId\":\"101\""), std::string::npos);
    EXPECT_EQ(journal.find("a148faa8d76b100a"), std::string::npos);
    EXPECT_EQ(journal.find("861234567890123"), std::string::npos);
}

TEST(VeskReYunTrackerTest, AFailingTrackServerCostsNothingButThatOneRequest)
{
    struct Case {
        services::ConfigMode mode;
        int status;
    };
    const Case cases[] = {{services::ConfigMode::Fail, 503}, {services::ConfigMode::Garbage, 200}, {services::ConfigMode::Truncated, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(services::ConfigModeName(c.mode));
        MirrorStage mirror;
        ASSERT_TRUE(mirror.services.IsRunning());
        // The status is set to 503 for each mode, but only Fail answers with it; the other two
        // still report 200.
        mirror.services.Track().SetFault({.mode = c.mode, .status = 503});
        mirror.UseMirrorConfig(true, mirror.services.BaseUrl());
        mirror.tracker.setEvent("first");
        mirror.tracker.setEvent("second");
        const auto received = mirror.WaitForReceived(2);
        // Two events give exactly two requests: a failed one is not sent again and does not hold
        // back the other.
        ASSERT_EQ(received.size(), 2u);
        // The two requests travel side by side, so either may arrive first.
        std::vector<std::string> names;
        for (const auto& event : received) {
            EXPECT_EQ(event.status, c.status);
            names.push_back(ParameterOf(event, "eventName"));
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(mirror.http.PendingCount(), 0u);
    }
}
