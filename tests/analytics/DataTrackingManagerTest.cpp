/*
 * Checks how the tracking manager relays events to its registered sinks and to TalkingData, and
 * how it turns broadcasts, Java messages, focus changes and the first frame into events. Stage
 * prepares the configuration, Start() creates the manager through its start-up hook, and
 * AddRecorder() adds a sink that writes its calls to a shared list. Tests mostly compare whole
 * lists, so a missing, extra or reordered call fails. Configuration and base hook must be in place
 * before Start(), because the manager uses both there.
 */
#include "analytics/DataTrackingManager.h"

#include "framework/config/AppConfig.h"
#include "framework/debug/DebugTool.h"
#include "framework/events/TrackEventHook.h"
#include "framework/events/VeskBroadcastEvent.h"
#include "framework/utils/GameUtils.h"

#include "engine/core/DateTime.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "platform/analytics/TalkingData.h"
#include "platform/java/JavaMessageReceiver.h"
#include "platform/java/JavaRegistry.h"
#include "platform/journal/JsonLinesJournal.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using VeskGames::Tracking::DataTracker;
using VeskGames::Tracking::DataTrackingManager;
using VeskGames::Tracking::TrackParameters;

namespace {

using Calls = std::vector<std::string>;

// Keeps a null pointer apart from an empty set: "null" against "{}". Several tests depend on that
// difference, because the relay must not turn one into the other.
std::string Describe(const TrackParameters* parameters)
{
    if (!parameters) return "null";
    std::string text = "{";
    // The text starts as a single brace, so a size above 1 means a pair is already there and a
    // comma is due: {level=12,result=win}.
    for (const auto& [key, value] : *parameters) text += (text.size() > 1 ? "," : "") + key + "=" + value;
    return text + "}";
}

// A sink writing each call it gets as one line; distinct Ids make distinct run-time types.
template <int Id>
class RecordingSink : public DataTracker {
public:
    // The list is shared, not owned, so it can still be read after the manager has destroyed the
    // sink. Recorders of one stage write to the same list, which makes the order between sinks
    // visible.
    explicit RecordingSink(std::shared_ptr<Calls> into) : calls(std::move(into)) {}
    void init(const std::string& parameters) override { Add("init " + parameters); }
    void doManualInit(bool manual) override { Add(std::string("doManualInit ") + (manual ? "true" : "false")); }
    void login() override { Add("login"); }
    void trackEvent(const std::string& eventName, const std::string& label, const TrackParameters* parameters,
                    const TrackParameters* atadInfoParameters) override
    {
        Add("trackEvent " + eventName + " label=" + label + " " + Describe(parameters) + " " + Describe(atadInfoParameters));
    }
    void trackLevel(const std::string& type, const std::string& level) override { Add("trackLevel " + type + " " + level); }
    void userSet(const std::string& parameters) override { Add("userSet " + parameters); }
    void register_() override { Add("register"); }

private:
    void Add(const std::string& call) { calls->push_back("sink" + std::to_string(Id) + " " + call); }
    std::shared_ptr<Calls> calls;
};

// A sink that fails every call.
class ThrowingSink : public DataTracker {
public:
    void init(const std::string&) override { Fail(); }
    void doManualInit(bool) override { Fail(); }
    void login() override { Fail(); }
    void trackEvent(const std::string&, const std::string&, const TrackParameters*, const TrackParameters*) override { Fail(); }
    void trackLevel(const std::string&, const std::string&) override { Fail(); }
    void userSet(const std::string&) override { Fail(); }
    void register_() override { Fail(); }

private:
    // The text thrown here comes back in the expected log lines, after the relay's name and the
    // sink's type.
    [[noreturn]] static void Fail() { throw std::runtime_error("sink broke"); }
};

// Only the event names a recording sink got, in order.
Calls EventNames(const Calls& calls)
{
    Calls names;
    for (const std::string& call : calls) {
        // Fixed to the sink with Id 1, so a second recorder's events are not counted twice.
        const std::string prefix = "sink1 trackEvent ";
        // The prefix is 17 characters long. In "sink1 trackEvent EnterGame label=" the next space
        // is at 26, so 26 - 17 = 9 characters are taken: "EnterGame".
        if (call.rfind(prefix, 0) == 0) names.push_back(call.substr(prefix.size(), call.find(' ', prefix.size()) - prefix.size()));
    }
    return names;
}

// A world with the manager, a data folder, preferences and an application configuration of the
// test's own; the hooks and the manager are undone when it goes.
struct Stage {
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;
    testing_support::TempFolder resources;
    engine::World world;
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    DataTrackingManager* manager = nullptr;

    // The default configuration carries a TalkingData key, so a session opens at start. Tests that
    // need no session or a manual start pass their own text.
    explicit Stage(const std::string& appConfig = R"({"channelID": "vk_test", "localizedConfigs": [{"lang": "en", "talkingDataKey": "TDKEY-0123456789"}]})")
    {
        engine::Prefs::Use(nullptr);
        engine::Prefs::DeleteAll();
        std::filesystem::create_directories(resources / "Configs");
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before anything reads it.
        std::ofstream(resources / "Configs" / "AppConfig.json") << appConfig;
        engine::Resources::SetRoot(resources.Path());
        // Drops a configuration cached by an earlier test, so that the next read takes the file
        // just written.
        VeskGames::BuildTools::Config::AppConfig::Reset();
    }
    ~Stage()
    {
        // Searches the world and does not use the manager pointer, which is null when Start() was
        // not called and dangles when a test has destroyed the manager itself.
        for (auto* found : world.FindObjectsOfType<DataTrackingManager>(true)) world.Destroy(&found->Object());
        // Lets the destruction run before the hooks are cleared and the resources root is taken
        // away.
        world.Step(0.02);
        DataTrackingManager::SetBaseEventHook(nullptr);
        VeskGames::Tracking::TrackEventHook::Clear();
        DebugTool::SetDebugEnable(true);
        engine::Resources::SetRoot({});
        VeskGames::BuildTools::Config::AppConfig::Reset();
        engine::Prefs::DeleteAll();
    }

    // Kept apart from the constructor so that a test can set the base hook first: Base_StartGame
    // is sent during this call.
    DataTrackingManager& Start()
    {
        DataTrackingManager::OnStartupBeforeFirstScene();
        manager = &DataTrackingManager::Instance();
        return *manager;
    }
    // Needs Start() first, since manager is null until then.
    template <int Id>
    void AddRecorder()
    {
        manager->RegisterTracker(std::make_unique<RecordingSink<Id>>(calls));
    }
    std::vector<engine::Json> TalkingDataJournal() const
    {
        return platform::JsonLinesJournal::Read(bridge.Folder() / platform::analytics::TalkingData::JournalFileName);
    }
    // Turns the journal's OnEvent records into short texts and skips the session records. Label
    // and parameters appear just when the record has parameters, so a bare name means the event
    // was sent without them.
    Calls TalkingDataEvents() const
    {
        Calls events;
        for (const engine::Json& line : TalkingDataJournal()) {
            if (line.value("call", "") != "OnEvent") continue;
            std::string text = line.value("eventName", "");
            if (line.contains("parameters")) text += " label=" + line.value("label", "") + " " + line["parameters"].dump();
            events.push_back(text);
        }
        return events;
    }
};

} // namespace

// The hook is set before the start because the first event is sent while the manager is being
// created.
TEST(DataTrackingManagerTest, StartUpOpensTheTalkingDataSessionAndHandsTheStartToTheBaseHook)
{
    Stage s;
    Calls base;
    DataTrackingManager::SetBaseEventHook([&](const std::string& name, const TrackParameters* parameters) {
        base.push_back(name + " " + Describe(parameters));
    });
    DataTrackingManager& manager = s.Start();
    EXPECT_EQ(manager.Object().Name(), DataTrackingManager::ObjectName);
    EXPECT_EQ(base, Calls{"Base_StartGame null"});

    const std::vector<engine::Json> journal = s.TalkingDataJournal();
    // The key "TDKEY-0123456789" is written as its first four characters and its length,
    // "TDKE***(16)". The session opens before exception reports are switched on.
    EXPECT_EQ(journal, (std::vector<engine::Json>{
                           {{"call", "SessionStarted"}, {"thread", "main"}, {"appKey", "TDKE***(16)"}, {"channel", "vk_test"}},
                           {{"call", "SetExceptionReportEnabled"}, {"thread", "main"}, {"enabled", true}},
                       })) << "the key is never written in clear";

    // Focus changes go to the base hook; destruction stops the session.
    s.world.NotifyFocus(false);
    s.world.NotifyFocus(true);
    EXPECT_EQ(base, (Calls{"Base_StartGame null", "Base_Backstage null", "Base_Reception null"}));
    s.world.Destroy(&manager.Object());
    s.world.Step(0.02);
    EXPECT_EQ(s.TalkingDataJournal().back()["call"], "SessionStoped");
    EXPECT_TRUE(s.log.Contains(engine::LogLevel::Info, "onDestroy"));
}

// A missing key stops the session but not the events: the journal holds the one OnEvent and no
// session call.
TEST(DataTrackingManagerTest, WithoutATalkingDataKeyNoSessionStarts)
{
    Stage s(R"({"localizedConfigs": [{"lang": "en"}]})");
    s.Start();
    s.manager->trackEvent("Level_Start");
    Calls calls;
    for (const engine::Json& line : s.TalkingDataJournal()) calls.push_back(line["call"]);
    EXPECT_EQ(calls, Calls{"OnEvent"});
}

TEST(DataTrackingManagerTest, TheFirstFrameSendsEnterGameWithTheScreenSize)
{
    Stage s;
    s.Start();
    s.AddRecorder<1>();
    s.world.Step(0.02);
    // The second frame must add nothing: EnterGame belongs to the first frame alone.
    s.world.Step(0.02);
    EXPECT_EQ(*s.calls, Calls{"sink1 trackEvent EnterGame label= {ScreenWidth=720,ScreenHeight=1280} null"});
}

// An event goes through the sinks in the order they registered before the next event starts. The
// label comes from the stored userLabel. Missing parameters stay null for the sinks, and the ad
// parameters are passed to them separately.
TEST(DataTrackingManagerTest, EventsReachEverySinkInOrderThenTalkingDataWithNullKeptNull)
{
    Stage s;
    s.Start();
    s.AddRecorder<1>();
    s.AddRecorder<2>();
    engine::Prefs::SetString("userLabel", "UserB");
    const TrackParameters parameters = {{"level", "12"}, {"result", "win"}};
    const TrackParameters atad = {{"callbackInfo", R"({"id":"x"})"}};
    s.manager->trackEvent("Level_Start");
    s.manager->trackEvent("Level_Finish", &parameters, &atad);
    EXPECT_EQ(*s.calls, (Calls{
                            "sink1 trackEvent Level_Start label=UserB null null",
                            "sink2 trackEvent Level_Start label=UserB null null",
                            R"(sink1 trackEvent Level_Finish label=UserB {level=12,result=win} {callbackInfo={"id":"x"}})",
                            R"(sink2 trackEvent Level_Finish label=UserB {level=12,result=win} {callbackInfo={"id":"x"}})",
                        }));
    // TalkingData gets neither a label nor parameters for the event sent without any, and the
    // callbackInfo of the second event does not reach it.
    EXPECT_EQ(s.TalkingDataEvents(), (Calls{"Level_Start", R"(Level_Finish label=UserB {"level":"12","result":"win"})"}));
}

// Sinks are told apart by run-time type, so a second RecordingSink<1> is refused although it
// writes to another list. A null sink is ignored, and the event sent afterwards still reaches the
// first one.
TEST(DataTrackingManagerTest, ASecondSinkOfOneTypeIsRefusedAndTheFirstKept)
{
    Stage s;
    s.Start();
    auto otherCalls = std::make_shared<Calls>();
    s.AddRecorder<1>();
    s.manager->RegisterTracker(std::make_unique<RecordingSink<1>>(otherCalls));
    s.manager->RegisterTracker(nullptr);
    s.manager->trackEvent("E");
    EXPECT_EQ(*s.calls, Calls{"sink1 trackEvent E label= null null"});
    EXPECT_TRUE(otherCalls->empty());
    EXPECT_TRUE(s.log.HasError({"Tracker [", "RecordingSink<1>", "] has been registered!"}));
    EXPECT_TRUE(s.log.Contains(engine::LogLevel::Info, "Tracker Register Success Type ="));
}

TEST(DataTrackingManagerTest, AThrowingSinkNeverStopsTheOthersInAnyRelay)
{
    // Manual start is switched on here because the trackingIOManualInit case would otherwise relay
    // nothing.
    Stage s(R"({"trackingIOManualInit": true, "localizedConfigs": [{"lang": "en"}]})");
    s.Start();
    // Registered first, so in each relay the recorder is reached only if the exception was caught.
    s.manager->RegisterTracker(std::make_unique<ThrowingSink>());
    s.AddRecorder<1>();

    struct Case {
        const char* relay;
        std::function<void(DataTrackingManager&)> call;
        const char* expected;
    };
    // One entry per relay. login and trackingLogin end in the same sink call, and userSet hands
    // its map over as JSON text.
    const Case cases[] = {
        {"trackEvent", [](DataTrackingManager& m) { m.trackEvent("E"); }, "sink1 trackEvent E label= null null"},
        {"login", [](DataTrackingManager& m) { m.login(); }, "sink1 login"},
        {"trackingLogin", [](DataTrackingManager& m) { m.trackingLogin(); }, "sink1 login"},
        {"trackingIOManualInit", [](DataTrackingManager& m) { m.trackingIOManualInit(); }, "sink1 doManualInit true"},
        {"trackingRegister", [](DataTrackingManager& m) { m.trackingRegister(); }, "sink1 register"},
        {"trackLevel", [](DataTrackingManager& m) { m.trackLevel("start", "7"); }, "sink1 trackLevel start 7"},
        {"userSet", [](DataTrackingManager& m) { m.userSet({{"vip", "1"}}); }, R"(sink1 userSet {"vip": "1"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relay);
        // Calls and log are emptied per case, so the exact comparison and the error check cannot
        // be met by an earlier relay.
        s.calls->clear();
        s.log.Clear();
        c.call(*s.manager);
        EXPECT_EQ(*s.calls, Calls{c.expected});
        EXPECT_TRUE(s.log.HasError({"failed in (anonymous namespace).ThrowingSink: sink broke"}));
    }
}

// TalkingData comes after the sinks, so it too depends on the exception being caught. Three events
// give exactly three errors: the failing sink stays registered and is logged once per event.
TEST(DataTrackingManagerTest, EveryEventPastAThrowingSinkReachesTalkingDataAndLogsOneError)
{
    Stage s;
    s.Start();
    s.manager->RegisterTracker(std::make_unique<ThrowingSink>());
    s.AddRecorder<1>();
    for (const char* name : {"A", "B", "C"}) s.manager->trackEvent(name);
    EXPECT_EQ(EventNames(*s.calls), (Calls{"A", "B", "C"}));
    EXPECT_EQ(s.TalkingDataEvents(), (Calls{"A", "B", "C"}));
    const std::string error = "trackEvent failed in (anonymous namespace).ThrowingSink: sink broke";
    EXPECT_EQ(s.log.Errors(), (Calls{error, error, error}));
}

// The recorder's empty list shows that the relay checks the configuration before it calls any
// sink.
TEST(DataTrackingManagerTest, ManualStartOnlyWhenTheConfigurationAsksForIt)
{
    Stage s(R"({"trackingIOManualInit": false, "localizedConfigs": [{"lang": "en"}]})");
    s.Start();
    s.AddRecorder<1>();
    s.manager->trackingIOManualInit();
    EXPECT_TRUE(s.calls->empty());
}

// The same event has three readers with different rights. The log shows the level but not the
// player id, TalkingData's journal gets a masked id, and the sink gets the plain value. With the
// debug switch off, the log keeps the event name and loses the payload.
TEST(DataTrackingManagerTest, PersonalValuesNeverReachTheLogAndThePayloadOnlyBehindTheSwitch)
{
    Stage s;
    s.Start();
    s.AddRecorder<1>();
    const TrackParameters parameters = {{"PlayerId", "88002233445566"}, {"level", "3"}};

    s.manager->trackEvent("Withdraw", &parameters);
    EXPECT_TRUE(s.log.Contains(engine::LogLevel::Info, "+++++++++++++++++++++trackEvent:Withdraw, jsonParams:"));
    EXPECT_TRUE(s.log.Contains(R"("level": "3")"));
    EXPECT_FALSE(s.log.Contains("88002233445566"));
    // Masked as the first four characters and the length: the 14 digits become "8800***(14)".
    EXPECT_EQ(s.TalkingDataJournal().back()["parameters"]["PlayerId"], "8800***(14)");
    EXPECT_EQ(*s.calls, Calls{"sink1 trackEvent Withdraw label= {PlayerId=88002233445566,level=3} null"}) << "sinks need the value";

    s.log.Clear();
    DebugTool::SetDebugEnable(false);
    s.manager->trackEvent("Withdraw", &parameters);
    DebugTool::SetDebugEnable(true);
    EXPECT_EQ(s.log.Messages(), Calls{"+++++++++++++++++++++trackEvent:Withdraw"});
}

TEST(DataTrackingManagerTest, JavaEventsAreReadFromTheirJsonAndBadTextIsDropped)
{
    Stage s;
    s.Start();
    s.AddRecorder<1>();
    struct Case {
        const char* json;
        Calls expected;
        bool logsError;
    };
    // Values turn into text: 1 gives "1", null gives an empty text, true gives "True" and an
    // object gives compact JSON. Parameters that are not an object count as an empty set, and a
    // missing ad part is passed as empty, not null. A missing event name or empty text is dropped
    // silently, while broken JSON or an array logs an error.
    const Case cases[] = {
        {R"({"eventName": "X", "parameters": {"a": 1}})", {"sink1 trackEvent X label= {a=1} {}"}, false},
        {R"({"eventName": "X", "parameters": {"s": "t", "n": null, "b": true, "o": {"k": 2}}})",
         {R"(sink1 trackEvent X label= {s=t,n=,b=True,o={"k":2}} {})"}, false},
        {R"({"eventName": "Ad", "parameters": "not an object", "atadInfoParameters": {"callbackInfo": "{\"id\":1}"}})",
         {R"(sink1 trackEvent Ad label= {} {callbackInfo={"id":1}})"}, false},
        {R"({"parameters": {"a": 1}})", {}, false},
        {"", {}, false},
        {"{\"eventName\": ", {}, true},
        {"[1, 2]", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        s.calls->clear();
        s.log.Clear();
        s.manager->NativeTrackEvent(c.json);
        EXPECT_EQ(*s.calls, c.expected);
        EXPECT_EQ(s.log.HasError({"JavaTrackEvent Error"}), c.logsError);
    }
}

// Messages are addressed by the manager's object name and handled in a later frame, in the order
// they were sent. The second entry point takes flat JSON: callbackInfo becomes an ad parameter and
// position an ordinary one.
TEST(DataTrackingManagerTest, JavaMessagesArriveThroughTheReceiverOnTheMainThread)
{
    Stage s;
    s.Start();
    s.AddRecorder<1>();
    platform::java::JavaMessageReceiver::Attach(s.world);
    platform::java::JavaRegistry::SendMessageToScene(DataTrackingManager::ObjectName, "NativeTrackEvent", R"({"eventName": "FromJava"})");
    platform::java::JavaRegistry::SendMessageToScene(DataTrackingManager::ObjectName, "IOSNativeTrackEvent",
                                                     R"({"eventName": "FromIos", "position": "home", "callbackInfo": "{}"})");
    s.world.Step(0.02);
    s.world.Step(0.02);
    EXPECT_EQ(EventNames(*s.calls), (Calls{"EnterGame", "FromJava", "FromIos"}));
    EXPECT_EQ(s.calls->back(), "sink1 trackEvent FromIos label= {position=home} {callbackInfo={}}");
}

// The event depends on the number of calendar days since the first login: 1, 2 and 6 days later
// give the 1, 3 and 7 day events. Each case has a fresh stage, so the case two days later also
// shows that a missed day is not made up for.
TEST(DataTrackingManagerTest, RetentionEventsGoOnTheSecondThirdAndSeventhCalendarDayOnce)
{
    struct Case {
        int daysLater;
        Calls expected;
    };
    const Case cases[] = {
        {0, {}},
        {1, {"EVENT_RETENTION_1_DAY"}},
        {2, {"EVENT_RETENTION_3_DAY"}},
        {3, {}},
        {4, {}},
        {5, {}},
        {6, {"EVENT_RETENTION_7_DAY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysLater);
        Stage s;
        s.Start();
        s.AddRecorder<1>();
        // Late in the evening, so that the next start is on the next calendar day though less
        // than a day later; past 2038, so that the stored seconds need 64 bits.
        engine::DateTime now = engine::DateTime::FromFields(2040, 3, 1, 23, 30, 0, 0, engine::DateTimeKind::Local);
        s.manager->SetClock([&] { return now; });
        // The first login stores its time and sends no retention event.
        VeskBroadcastEvent::VKLoginEvent.BroadCastEvent();
        const std::int64_t firstSeconds = VeskGames::Utils::GameUtils::ToUnixTimestamp(now);
        // Guards the test itself: the stored seconds really are beyond the 32-bit range.
        ASSERT_GT(firstSeconds, std::int64_t{INT32_MAX});
        EXPECT_EQ(engine::Prefs::GetString(VeskBroadcastEvent::ADJUST_FIRST_LOGIN), std::to_string(firstSeconds));
        // One day later means 2 March, 00:15, just 45 minutes after the first login at 23:30.
        // Counting in full 24-hour days would miss it.
        now = engine::DateTime::FromFields(2040, 3, 1 + c.daysLater, 0, 15, 0, 0, engine::DateTimeKind::Local);
        VeskBroadcastEvent::VKLoginEvent.BroadCastEvent();
        // The second login on the same day must not send the event again.
        VeskBroadcastEvent::VKLoginEvent.BroadCastEvent();
        EXPECT_EQ(EventNames(*s.calls), c.expected);
    }
}

TEST(DataTrackingManagerTest, ADamagedFirstLoginTimeIsLoggedOnceAndCountedAgainFromNow)
{
    Stage s;
    s.Start();
    s.AddRecorder<1>();
    engine::DateTime now = engine::DateTime::FromFields(2031, 5, 10, 12, 0, 0, 0, engine::DateTimeKind::Local);
    s.manager->SetClock([&] { return now; });
    // Begins with digits on purpose of the check: a parser that stops at the first letter would
    // accept 12 as a time, while the whole text has to be refused.
    engine::Prefs::SetString(VeskBroadcastEvent::ADJUST_FIRST_LOGIN, "12abc");

    s.manager->OnLogin();
    EXPECT_EQ(s.log.Errors(), Calls{"the stored first-login time is not a number; counting retention from now"});
    EXPECT_EQ(engine::Prefs::GetString(VeskBroadcastEvent::ADJUST_FIRST_LOGIN),
              std::to_string(VeskGames::Utils::GameUtils::ToUnixTimestamp(now)));

    s.log.Clear();
    // One day after the replaced time. The 1 day event and the empty error list show that the new
    // value was stored in a readable form.
    now = engine::DateTime::FromFields(2031, 5, 11, 12, 0, 0, 0, engine::DateTimeKind::Local);
    s.manager->OnLogin();
    EXPECT_TRUE(s.log.Errors().empty());
    EXPECT_EQ(EventNames(*s.calls), Calls{"EVENT_RETENTION_1_DAY"});
}

// Each show sends EVENT_AD_VIEW, and the twentieth adds the in-app action after its own view. The
// 22 shows therefore give 23 events: 20 views, the action, then 2 views.
TEST(DataTrackingManagerTest, TheTwentiethRewardedShowSendsTheInAppActionOnce)
{
    Stage s;
    s.Start();
    s.AddRecorder<1>();
    for (int show = 1; show <= 22; ++show) VeskBroadcastEvent::VKShowRewardEvent.BroadCastEvent();
    Calls expected(20, "EVENT_AD_VIEW");
    expected.push_back("EVENT_KEY_INAPP_ACTION");
    expected.push_back("EVENT_AD_VIEW");
    expected.push_back("EVENT_AD_VIEW");
    EXPECT_EQ(EventNames(*s.calls), expected);
    // Counting goes on after the action was sent; the separate stored flag checked next records
    // that it has gone out.
    EXPECT_EQ(engine::Prefs::GetInt(VeskBroadcastEvent::ADJUST_REWARD_COUNT), 22);
    EXPECT_EQ(engine::Prefs::GetInt(VeskBroadcastEvent::EVENT_KEY_INAPP_ACTION), 1);
}

// Neither broadcast depends on a stored count, so one of each gives one event of each, in the
// order they were raised.
TEST(DataTrackingManagerTest, ClickAndPurchaseBroadcastsSendTheirEvents)
{
    Stage s;
    s.Start();
    s.AddRecorder<1>();
    VeskBroadcastEvent::VKClickRewardEvent.BroadCastEvent();
    VeskBroadcastEvent::VKPurchaseEvent.BroadCastEvent();
    EXPECT_EQ(EventNames(*s.calls), (Calls{"EVENT_AD_CLICK", "EVENT_PURCHASE"}));
}

// Framework code sends through the static hook and needs no link to the manager. Destroying the
// manager has to clear that hook and its broadcast subscriptions, since both would otherwise call
// into a dead object.
TEST(DataTrackingManagerTest, FrameworkCodeReachesTheManagerThroughTheEventHookUntilItGoes)
{
    Stage s;
    s.Start();
    s.AddRecorder<1>();
    const VeskGames::Tracking::TrackEventHook::Parameters parameters = {{"error", "boom"}};
    VeskGames::Tracking::TrackEventHook::Send("EvalExpression2Error", &parameters);
    EXPECT_EQ(*s.calls, Calls{"sink1 trackEvent EvalExpression2Error label= {error=boom} null"});

    s.world.Destroy(&s.manager->Object());
    s.world.Step(0.02);
    EXPECT_FALSE(VeskGames::Tracking::TrackEventHook::IsSet());
    VeskBroadcastEvent::VKLoginEvent.BroadCastEvent();  // no handler of a destroyed manager is left
    // A login handler would have stored the first-login time, so the missing key proves that none
    // ran.
    EXPECT_FALSE(engine::Prefs::HasKey(VeskBroadcastEvent::ADJUST_FIRST_LOGIN));
}
