/*
 * Drives the tracker from recording to delivery against local services: events go to a batch file,
 * a flush posts them over HTTP, and the lines stay in the file until the server accepts them. The
 * fixture supplies the clock, the event stamps, the sampling draw and the ad flag, so tests move
 * time by hand while the network runs in real time. The usual sequence is Start, Step, LogIn,
 * Track, Flush, Settle, Step. The first step samples the run in and records VeskDataTracker:Init,
 * which is why expected totals are one higher than the number of tracked events.
 */
#include "analytics/VeskDataTracker.h"

#include "analytics/DataTrackingManager.h"
#include "analytics/VeskDataTrackerDriver.h"

#include "framework/config/DefaultGameConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/net/GameHttp.h"
#include "framework/utils/JsonTextUtil.h"
#include "framework/utils/PersistentDataPath.h"

#include "services/EventService.h"

#include "platform/java/JavaInstance.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaRegistry.h"

#include "engine/files/DataFolder.h"
#include "engine/json/JsonReader.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/World.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LocalServices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

namespace VeskGames::Tracking {
namespace {

constexpr const char* OpenConfig = R"({"openDataTracker":true,"openDataTrackerBase":true})";

// Holds the services, folder and HTTP client of one test together with the values its tracker
// reads through lambdas. The lambdas capture the fixture, so a test can change now or isAdShowing
// after Start and the tracker sees it at its next read.
class VeskDataTrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        framework::GameHttp::Use(&http);
        UseConfig(OpenConfig);
    }
    void TearDown() override
    {
        // The tracker goes first, while the HTTP client and the configuration are still installed.
        // Both are then uninstalled, since the global pointers would otherwise outlive the members
        // they point to.
        tracker.reset();
        engine::Log::SetEnabled(true);
        framework::GameHttp::Use(nullptr);
        Config::GameConfigHelper::SetGameConfig(nullptr);
    }

    void UseConfig(const char* text)
    {
        // The helper is given a pointer, so the parsed configuration has to live in a member and
        // not in a local. A failed ASSERT_TRUE leaves only this function, not the test that called
        // it.
        config = engine::FromJsonText<Config::DefaultGameConfig>(text, "test config");
        ASSERT_TRUE(config.has_value());
        Config::GameConfigHelper::SetGameConfig(&*config);
    }

    // Replaces the tracker with a new one on the same folder, which is how a test plays a further
    // run. The new tracker is built before the assignment destroys the old one; a test that wants
    // the old one gone first calls tracker.reset().
    VeskDataTracker& Start(float draw = 0.5f, int timeOut = 5)
    {
        // Each read of the client clock adds one, so no two events share a stamp: the first gets
        // 1'000'001. Later checks use clientTime as the identity of an event.
        tracker = VeskDataTracker::Create({.severUrl = services.BaseUrl() + "/",
                                           .dataFolder = folder.Path(),
                                           .timeOut = timeOut,
                                           .runTime = [this] { return now; },
                                           .clientTimeMillis = [this] { return ++millis; },
                                           .draw = [draw] { return draw; },
                                           .isAdShowing = [this] { return isAdShowing; }});
        // Reading the build configuration applies its log switch, which is off without debug.
        engine::Log::SetEnabled(true);
        return *tracker;
    }

    // Waits (in real time, bounded) for the requests in flight to complete.
    void Settle()
    {
        // The simulated now stands still in this loop, so the limit uses the real clock. Reaching
        // it is no failure by itself: the loop just ends and the checks of the calling test
        // decide.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (tracker->IsPosting() && std::chrono::steady_clock::now() < deadline) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // One physics step at the simulated time `now`, then its requests answered.
    void Step()
    {
        tracker->FixedUpdate();
        Settle();
    }
    // Sends one login, waits for its answer and runs a step, so the rest of the test starts with
    // the login decided either way.
    void LogIn()
    {
        tracker->login();
        Settle();
        Step();
    }
    void Track(const std::string& name, const TrackParameters* parameters = nullptr, const TrackParameters* atad = nullptr)
    {
        tracker->trackEvent(name, "", parameters, atad);
    }
    std::vector<std::string> ServerNames()
    {
        std::vector<std::string> names;
        for (const services::ReceivedEvent& event : services.Events().Events()) names.push_back(event.eventName);
        return names;
    }
    // No readable file counts as zero lines, the same as a file without records, so tests that
    // care about the file itself ask BatchFile().Exists().
    std::size_t LinesLeft() const
    {
        const std::optional<EventBatchSnapshot> snapshot = tracker->BatchFile().Read();
        return snapshot ? snapshot->records.size() : 0;
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    testing_support::LocalServices services;
    engine::HttpClient http;
    std::optional<Config::DefaultGameConfig> config;
    std::unique_ptr<VeskDataTracker> tracker;
    double now = 0;
    std::int64_t millis = 1'000'000;
    bool isAdShowing = false;
};

TEST_F(VeskDataTrackerTest, SampledOutRecordsNothingButStillLogsIn)
{
    UseConfig(R"({"openDataTracker":true,"openDataTrackerProbability":0.25})");
    // The draw of 0.75 lies above the configured probability of 0.25, so this run is sampled out.
    Start(0.75f);
    Step();
    EXPECT_TRUE(tracker->IsTrackInit());
    EXPECT_FALSE(tracker->ShouldTrack());
    Track("Level_Start");
    LogIn();
    // 100 is well past the default interval of 30, so a timed flush would show up below as a batch
    // attempt.
    now = 100;
    Step();
    EXPECT_FALSE(tracker->BatchFile().Exists());
    EXPECT_EQ(services.Events().LoginAttempts(), 1);
    EXPECT_EQ(services.Events().BatchAttempts(), 0);
}

TEST_F(VeskDataTrackerTest, ServerKeysRenameOrDropEvents)
{
    // One rule per case: id 12 replaces the name, off set to 1 drops the event, and id 0 keeps the
    // name. The event Other is not in the table and keeps its name too.
    services.Events().SetAuthRecord(
        R"({"intervalTime":30,"poolSize":30,"data":[{"id":12,"name":"Level_Start","off":0},)"
        R"({"id":13,"name":"Level_Fail","off":1},{"id":0,"name":"Level_Win","off":0}]})");
    Start();
    Step();
    LogIn();
    ASSERT_TRUE(tracker->LoginSuccess());
    for (const char* name : {"Level_Start", "Level_Fail", "Level_Win", "Other"}) Track(name);
    tracker->Flush(false);
    Settle();
    Step();
    EXPECT_EQ(ServerNames(), (std::vector<std::string>{"VeskDataTracker:Init", "12", "Level_Win", "Other"}));
    EXPECT_FALSE(tracker->BatchFile().Exists());
    // The rules are kept for a run whose login fails.
    EXPECT_TRUE(JsonTextUtil::ReadText<ConfigAuthData>(tracker->EventBatchConfigPath()).has_value());
}

TEST_F(VeskDataTrackerTest, ThePoolSizeEventFlushesOnTheNextStep)
{
    Start();
    Step();
    LogIn();
    while (tracker->CurSize() < 29) Track("Tick");
    // CurSize stands at 29, one short of the pool size of 30, so this step posts nothing. The next
    // Tick is the 30th.
    Step();
    EXPECT_EQ(services.Events().BatchAttempts(), 0);
    Track("Tick");
    Step();
    Step();
    // The 30 include the Init event, so 29 of them are Ticks.
    EXPECT_EQ(services.Events().Events().size(), 30u);
    EXPECT_EQ(tracker->CurSize(), 0);
}

TEST_F(VeskDataTrackerTest, LosingFocusFlushesUnlessAnAdIsShowing)
{
    Start();
    Step();
    LogIn();
    Track("Tick");
    // The flag is looked at when focus is lost: the first call skips the flush, and the second,
    // with the ad gone, posts the Init event and the Tick.
    isAdShowing = true;
    tracker->OnApplicationFocus(false);
    Settle();
    EXPECT_EQ(services.Events().BatchAttempts(), 0);
    isAdShowing = false;
    tracker->OnApplicationFocus(false);
    Settle();
    Step();
    EXPECT_EQ(services.Events().Events().size(), 2u);
}

TEST_F(VeskDataTrackerTest, BaseEventsNeedTheirOwnSwitch)
{
    UseConfig(R"({"openDataTracker":true,"openDataTrackerBase":false})");
    Start();
    Step();
    VeskDataTracker::trackBase("Base_Reception", nullptr);
    // The switch is read at each call and not at start: the same tracker drops Base_Reception and,
    // after this change, records Base_Backstage.
    UseConfig(OpenConfig);
    VeskDataTracker::trackBase("Base_Backstage", nullptr);
    LogIn();
    tracker->Flush(false);
    Settle();
    Step();
    EXPECT_EQ(ServerNames(), (std::vector<std::string>{"VeskDataTracker:Init", "Base_Backstage"}));
}

TEST_F(VeskDataTrackerTest, AdCallbackMembersAreCopiedWhenConfigured)
{
    UseConfig(R"({"openDataTracker":true,"showAtadInfoParameters":true,"atadInfoParameters":["network"]})");
    Start();
    Step();
    LogIn();
    const TrackParameters parameters{{"channel", "mine"}};
    // The callback value is itself JSON text. adsource_price is copied although the configuration
    // does not list it, network because it is listed, and other is left out, while channel keeps
    // the event's own value. The number 1.5 arrives as a string.
    const TrackParameters atad{{"callbackInfo", R"({"adsource_price":1.5,"channel":"theirs","network":"max","other":1})"}};
    Track("Ad_Show", &parameters, &atad);
    // Text that does not parse costs only the copied members: a warning is logged and Ad_Broken is
    // still posted.
    const TrackParameters broken{{"callbackInfo", "{not json"}};
    Track("Ad_Broken", nullptr, &broken);
    tracker->Flush(false);
    Settle();
    Step();
    const std::vector<services::ReceivedEvent> events = services.Events().Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].extendParams, R"({"adsource_price":"1.5","channel":"mine","network":"max"})");
    EXPECT_EQ(events[2].eventName, "Ad_Broken");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "VeskDataTracker Error:"));
}

TEST_F(VeskDataTrackerTest, TheDevicePluginAddsItsBlockToAdShowsOnly)
{
    using namespace platform::java;
    const testing_support::JavaBridgeSandbox bridge;
    // The fake Java methods note their calls in a shared list. Each lambda holds its own
    // reference, so the list lives as long as the methods that write to it.
    auto calls = std::make_shared<std::vector<std::string>>();
    JavaMethodTable methods;
    methods["init"] = JavaMethodOf([calls](const JavaObject&) { calls->push_back("init"); });
    methods["getAHParams"] = JavaMethodOf([calls]() {
        calls->push_back("getAHParams");
        return std::string(R"({"ah_model":"X1","level":"theirs","IMEI":"861234567890123"})");
    });
    const auto plugin = std::make_shared<JavaInstance>("cn.vesk.vesklib.AHPlugin", methods);
    JavaClassDef definition{.name = "cn.vesk.vesklib.AHPlugin"};
    definition.staticMethods["getInstance"] = JavaMethodOf([plugin]() { return JavaObject(plugin); });
    JavaRegistry::Register(std::move(definition));

    UseConfig(R"({"openDataTracker":true,"openAH":true})");
    Start();
    Step();
    // The first step calls init once; getAHParams has not been called yet, as no ad show was
    // tracked.
    EXPECT_EQ(*calls, (std::vector<std::string>{"init"}));
    LogIn();
    // Both the event and the plugin set level, and the event's own value wins. The rewarded video
    // show gets the plugin's members merged in, while the banner show is posted with its own
    // parameter alone.
    const TrackParameters parameters{{"level", "mine"}};
    Track("Uparpu_RewardedVideo_Show", &parameters);
    Track("Uparpu_Banner_Show", &parameters);
    tracker->Flush(false);
    Settle();
    Step();
    const std::vector<services::ReceivedEvent> events = services.Events().Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].extendParams, R"({"IMEI":"861234567890123","ah_model":"X1","level":"mine"})");
    EXPECT_EQ(events[2].extendParams, R"({"level":"mine"})");
    // The IMEI is part of what the server receives, yet it must not appear in the log.
    EXPECT_FALSE(log.Contains("861234567890123"));
}

TEST_F(VeskDataTrackerTest, AMissingDevicePluginIsLoggedAndTheEventStillRecorded)
{
    // The sandbox is asked for no classes, so the plugin lookup fails. There is no login here
    // either: recording to the batch file does not depend on one.
    const testing_support::JavaBridgeSandbox bridge({}, testing_support::JavaBridgeSandbox::Classes::None);
    UseConfig(R"({"openDataTracker":true,"openAH":true})");
    Start();
    Step();
    Track("Uparpu_Interstitial_Show");
    EXPECT_TRUE(log.HasError({"VeskDataTracker:AHPlugin Error"}));
    const std::optional<EventBatchSnapshot> snapshot = tracker->BatchFile().Read();
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->records.size(), 2u);
}

TEST_F(VeskDataTrackerTest, ALoginReplyWithoutRulesUsesTheDefaults)
{
    // The reply sets neither intervalTime nor poolSize, so both fall back to 30. Its data list has
    // no entries but still counts as a key table.
    services.Events().SetAuthRecord(R"({"loginRetryCount":1,"data":[]})");
    Start();
    Step();
    LogIn();
    ASSERT_TRUE(tracker->LoginSuccess());
    EXPECT_EQ(tracker->IntervalTime(), 30);
    EXPECT_EQ(tracker->PoolSize(), 30);
    // With a key table known, steps before the timer post nothing.
    now = 1;
    Step();
    Step();
    EXPECT_EQ(services.Events().BatchAttempts(), 0);
}

TEST_F(VeskDataTrackerTest, BrokenAnswersLoseNothing)
{
    struct Case {
        services::EventMode mode;
        const char* what;
    };
    const Case cases[] = {
        {services::EventMode::Fail, "fail"},         {services::EventMode::Close, "close"},
        {services::EventMode::Garbage, "html"},      {services::EventMode::Truncated, "truncated"},
        {services::EventMode::Empty, "empty"},       {services::EventMode::WrongType, "wrong types"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services::EventService& server = services.Events();
        // Lifts the fault of the previous case first, so that this login succeeds and only the
        // answer to the batch is broken.
        server.SetFault({});
        std::filesystem::remove(folder / VeskDataTracker::EventBatchName);
        Start();
        Step();
        LogIn();
        ASSERT_TRUE(tracker->LoginSuccess());
        Track("Kept");
        server.SetFault({.mode = c.mode});
        tracker->Flush(false);
        Settle();
        Step();
        // Init and Kept are both still in the file, whatever form the bad answer took.
        EXPECT_EQ(LinesLeft(), 2u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "batch not accepted"));

        server.SetFault({});
        tracker->Flush(false);
        Settle();
        Step();
        EXPECT_EQ(LinesLeft(), 0u);
        std::set<std::int64_t> times;
        for (const services::ReceivedEvent& event : server.Events()) times.insert(event.clientTime);
        // millis still holds the last stamp handed out, which belongs to Kept, so this looks for
        // that very event and not just for some delivery.
        EXPECT_TRUE(times.contains(millis));
    }
}

TEST_F(VeskDataTrackerTest, ATimedOutPostKeepsItsLinesForTheNextFlush)
{
    Start(0.5f, 1);
    Step();
    LogIn();
    Track("Slow");
    // The reply comes after 1500 ms, later than the time-out of 1 given to Start, so the post
    // counts as failed and both lines stay.
    services.Events().SetFault({.mode = services::EventMode::Delay, .delayMs = 1500});
    tracker->Flush(false);
    Settle();
    Step();
    EXPECT_EQ(LinesLeft(), 2u);

    services.Events().SetFault({});
    tracker->Flush(false);
    Settle();
    Step();
    EXPECT_EQ(LinesLeft(), 0u);
    // The server may have taken the first copy before the time-out; it keeps each event once.
    EXPECT_EQ(services.Events().Events().size(), 2u);
}

TEST_F(VeskDataTrackerTest, AFailedLoginTakesTheRulesAndKeysOfTheLastOne)
{
    services.Events().SetAuthRecord(R"({"intervalTime":12,"poolSize":5,"data":[{"id":12,"name":"Level_Start","off":0}]})");
    Start();
    Step();
    LogIn();
    ASSERT_TRUE(tracker->LoginSuccess());
    // Ends the first run. The second one's login fails, so its rules can only come from what the
    // first left in the folder.
    tracker.reset();

    services.Events().SetFault({.mode = services::EventMode::Fail});
    Start();
    Step();
    LogIn();
    EXPECT_FALSE(tracker->LoginSuccess());
    EXPECT_EQ(tracker->IntervalTime(), 12);
    EXPECT_EQ(tracker->PoolSize(), 5);
    Track("Level_Start");
    const std::optional<EventBatchSnapshot> snapshot = tracker->BatchFile().Read();
    ASSERT_TRUE(snapshot.has_value());
    // The batch file already holds 12: the name is replaced when the event is recorded, not when
    // it is posted.
    EXPECT_EQ(snapshot->records.back().eventName, "12");
}

TEST_F(VeskDataTrackerTest, BrokenLoginAnswersCountAsFailedAttempts)
{
    const services::EventMode modes[] = {services::EventMode::Garbage, services::EventMode::Truncated,
                                         services::EventMode::Empty, services::EventMode::WrongType,
                                         services::EventMode::Close};
    for (const services::EventMode mode : modes) {
        SCOPED_TRACE(std::string(services::EventModeName(mode)));
        services.Events().SetFault({.mode = mode});
        // now does not move in this test, so the second login call below still falls inside the
        // wait that follows this tracker's failed attempt.
        Start();
        Step();
        LogIn();
        EXPECT_FALSE(tracker->LoginSuccess());
        tracker->login();  // backing off: nothing goes out
        EXPECT_FALSE(tracker->IsPosting());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "login failed"));
    }
}

TEST_F(VeskDataTrackerTest, WithoutAnHttpClientEventsWaitForTheNextFlush)
{
    Start();
    Step();
    LogIn();
    ASSERT_TRUE(tracker->LoginSuccess());
    Track("Kept");
    // With no client installed, Flush starts no request and leaves Init and Kept in the file. The
    // same two lines go out once the client is back.
    framework::GameHttp::Use(nullptr);
    tracker->Flush(false);
    EXPECT_FALSE(tracker->IsPosting());
    EXPECT_EQ(LinesLeft(), 2u);

    framework::GameHttp::Use(&http);
    tracker->Flush(false);
    Settle();
    Step();
    EXPECT_EQ(LinesLeft(), 0u);
    EXPECT_EQ(services.Events().Events().size(), 2u);
}

TEST_F(VeskDataTrackerTest, PersonalDataIsMaskedInTheLog)
{
    Start();
    Step();
    LogIn();
    Track("Tick");
    tracker->Flush(false);
    Settle();
    const std::string udid = engine::FromJsonText<LoginData>(tracker->LoginDataJson(), "login")->deviceUDID;
    // With an empty id the prefix check below would look for the three stars alone, so the test
    // stops here instead.
    ASSERT_FALSE(udid.empty());
    EXPECT_FALSE(log.Contains(udid));
    EXPECT_TRUE(log.Contains(udid.substr(0, 4) + "***"));
}

TEST_F(VeskDataTrackerTest, StartUpRegistersWithTheManagerAndTheFrameLoopDrivesIt)
{
    // The start-up hook is given no folder, unlike Create, so the engine's data folder is pointed
    // at the temporary one. PersistentDataPath is reset after the override and again once it is
    // lifted, so that neither path carries over.
    engine::DataFolder::SetOverride(folder.Path());
    PersistentDataPath::Reset();
    {
        engine::World world;
        // The manager's hook runs before the tracker's, so the manager is there when the tracker
        // registers with it.
        DataTrackingManager::OnStartupBeforeFirstScene();
        VeskDataTracker::OnStartupBeforeFirstScene();
        engine::Log::SetEnabled(true);
        ASSERT_NE(VeskDataTracker::Current(), nullptr);
        EXPECT_TRUE(DataTrackingManager::Instance().HasTracker(typeid(VeskDataTracker)));
        EXPECT_NE(world.FindObjectOfType<VeskDataTrackerDriver>(), nullptr);

        world.Step(0.02);  // a physics step samples the run in
        EXPECT_TRUE(VeskDataTracker::Current()->ShouldTrack());
        DataTrackingManager::Instance().trackEvent("Level_Start");
        DataTrackingManager::trackBase("Base_Backstage");
        // A second reader on the same path shows what is on disk right after the calls, with no
        // flush in between.
        const std::optional<EventBatchSnapshot> snapshot = EventBatchFile(folder / VeskDataTracker::EventBatchName).Read();
        ASSERT_TRUE(snapshot.has_value());
        std::vector<std::string> names;
        for (const BatchTrackData& record : snapshot->records) names.push_back(record.eventName);
        EXPECT_EQ(names, (std::vector<std::string>{"VeskDataTracker:Init", "Level_Start", "Base_Backstage"}));

        for (auto* manager : world.FindObjectsOfType<DataTrackingManager>(true)) world.Destroy(&manager->Object());
        world.Step(0.02);
        // The hook is static and would outlive this world, so it is cleared by hand.
        DataTrackingManager::SetBaseEventHook(nullptr);
    }
    EXPECT_EQ(VeskDataTracker::Current(), nullptr);
    engine::DataFolder::Reset();
    PersistentDataPath::Reset();
}

// Ten minutes down at one event a second, then back: few logins while down, and afterwards
// the server holds every event exactly once.
TEST_F(VeskDataTrackerTest, OutageOfTenMinutesNeitherStormsNorLosesEvents)
{
    services::EventService& server = services.Events();
    server.SetFault({.mode = services::EventMode::Fail, .status = 503});
    Start();
    // Each pass is one simulated second. A login on every step would make 600 attempts, so the
    // limit of 5 holds only if the tracker waits between them.
    for (now = 0; now < 600; now += 1) {
        Track("Tick");
        Step();
    }
    EXPECT_LE(server.LoginAttempts(), 5);
    EXPECT_FALSE(tracker->LoginSuccess());
    server.SetFault({});
    // Ticks stop at 1200 while the steps go on to 1500, which leaves 300 simulated seconds for the
    // backlog to go out.
    for (; now < 1500; now += 1) {
        if (now < 1200) Track("Tick");
        Step();
    }
    EXPECT_TRUE(tracker->LoginSuccess());
    std::set<std::int64_t> times;
    // Deliveries is read here because Events keeps each event once and so could not show a repeat.
    for (const services::ReceivedEvent& event : server.Deliveries()) {
        EXPECT_TRUE(times.insert(event.clientTime).second) << "delivered twice: " << event.clientTime;
    }
    std::set<std::int64_t> expected;
    // Stamps run without gaps from 1'000'001 to the last one handed out, so equal sets mean that
    // nothing was lost and nothing unknown arrived.
    for (std::int64_t time = 1'000'001; time <= millis; ++time) expected.insert(time);
    EXPECT_EQ(times, expected);
    EXPECT_FALSE(tracker->BatchFile().Exists());
}

// A writer killed while appending, again and again: each following run posts every whole line
// the file holds, none twice.
TEST_F(VeskDataTrackerTest, KilledWritersLeaveEveryWholeLineToBePostedOnce)
{
    const std::filesystem::path batchPath = folder / VeskDataTracker::EventBatchName;
    std::set<std::int64_t> expected;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Each round stamps from its own base, 10'000'000 in the first and 20'000'000 in the
        // second. That keeps the rounds apart, and above the tracker's own stamps, which start at
        // 1'000'001.
        const std::int64_t base = 10'000'000LL * (round + 1);
        // The child appends until it is killed and reports ready after its first whole line, so
        // the file holds at least one record by then.
        testing_support::ChildProcess writer([&](const testing_support::ChildProcess::ReadyFunction& ready) {
            EventBatchFile file(batchPath);
            for (std::int64_t i = 0;; ++i) {
                if (!file.Append({.eventName = "Tick", .clientTime = base + i, .extendParams = {{"i", std::to_string(i)}}})) return 1;
                if (i == 0) ready();
            }
        });
        ASSERT_TRUE(writer.WaitReady());
        // Waits between 200 and 2000 microseconds, depending on the round, so the kill lands at
        // different points of the writing.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + 300 * (round % 7)));
        writer.Kill();
        if (round % 3 == 1) {
            // A write cut part-way: the start of a line with no line feed.
            std::ofstream(batchPath, std::ios::binary | std::ios::app) << "eyJldmVudE5hbWUiOiJUaWNrIiwiY2xpZW50VGlt";
        }
        // Taken before Start, so expected holds the writer's lines alone and no Init event. A line
        // cut part-way is not among the records.
        const std::optional<EventBatchSnapshot> before = EventBatchFile(batchPath).Read();
        ASSERT_TRUE(before.has_value());
        for (const BatchTrackData& record : before->records) expected.insert(record.clientTime);

        Start();
        LogIn();
        tracker->Flush(false);
        Settle();
        Step();
        // The run ends here so that no tracker is left on the file when the next child starts
        // writing to it.
        tracker.reset();
        EXPECT_FALSE(std::filesystem::exists(batchPath));
    }
    std::set<std::int64_t> delivered;
    for (const services::ReceivedEvent& event : services.Events().Deliveries()) {
        // This event comes from the trackers and not from the killed writers, so it has no entry
        // in expected.
        if (event.eventName == "VeskDataTracker:Init") continue;
        EXPECT_TRUE(delivered.insert(event.clientTime).second) << "delivered twice: " << event.clientTime;
    }
    EXPECT_EQ(delivered, expected);
}

} // namespace
} // namespace VeskGames::Tracking
