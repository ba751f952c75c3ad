/*
 * Drives the reward-ad close gate through sequences of closes and checks which sink calls they
 * cause and which counters and flags they leave in the preferences. Stage builds a fresh process
 * around the gate, GateCallSink records what reaches the tracker, and Launch hands over a game
 * configuration, without which closes are not counted. Conversion events wait until the services
 * have started. The gate, the configuration helper, the hooks and the preferences are
 * process-wide, so Stage resets them before and after each test.
 */
#include "analytics/RewardAdCloseHandler.h"

#include "analytics/AnalyticsStartup.h"
#include "analytics/DataTracker.h"
#include "analytics/DataTrackingManager.h"

#include "framework/config/AppConfig.h"
#include "framework/config/DefaultGameConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/config/TrackIoConfig.h"
#include "framework/events/TrackEventHook.h"
#include "framework/utils/GameUtils.h"

#include "engine/core/DateTime.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"

#include "tests/support/AppConfigResource.h"
#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using VeskGames::Config::DefaultGameConfig;
using VeskGames::Config::GameConfigHelper;
using VeskGames::Tracking::DataTracker;
using VeskGames::Tracking::DataTrackingManager;
using VeskGames::Tracking::TrackParameters;

namespace {

using Calls = std::vector<std::string>;
using Strings = std::vector<std::string>;

// Manual start with one attribution key, as a phone build has it.
constexpr const char* AttributedBuild = R"({"adjustKey": "ADJ-TOKEN", "trackingIOManualInit": true})";
// The desktop build: manual start, no attribution key at all.
constexpr const char* DesktopBuild = R"({"trackingIOManualInit": true})";

// The sink calls the gate causes: the manual start, the register call and the events (the
// manager's own first-frame "EnterGame" is left out).
class GateCallSink : public DataTracker {
public:
    // The manager takes ownership of the sink, so the calls go into a list shared with Stage,
    // which stays readable after the sink has been destroyed.
    explicit GateCallSink(std::shared_ptr<Calls> into) : calls(std::move(into)) {}
    void init(const std::string&) override {}
    void doManualInit(bool) override { calls->push_back("doManualInit"); }
    void login() override {}
    void trackEvent(const std::string& eventName, const std::string&, const TrackParameters*, const TrackParameters*) override
    {
        if (eventName != "EnterGame") calls->push_back(eventName);
    }
    void trackLevel(const std::string&, const std::string&) override {}
    void userSet(const std::string&) override {}
    void register_() override { calls->push_back("register"); }

private:
    std::shared_ptr<Calls> calls;
};

// The default ecpm of 10 stays below the usual threshold of 50, and price is what the contribution
// grows by. Designated initialisers must follow the field order.
struct Close {
    double ecpm = 10;
    double price = 0.5;
    int minutesLater = 0;  // clock advance before this close
};

// A process with the tracking manager (a recording sink), a build configuration of the test's
// own, a game configuration to hand to the gate and a clock the test moves. Preferences live in
// memory unless UsePreferencesFile() is called.
struct Stage {
    // Declaration order matters: these four are built before the world and destroyed after it, and
    // the store goes away before the folder that holds its file.
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;
    testing_support::AppConfigResource appConfig;
    testing_support::TempFolder data;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::unique_ptr<engine::Preferences> store;
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    DefaultGameConfig config;
    // A fixed start, so the hours and minutes seen by the conditions depend on the test alone and
    // not on the machine's clock.
    engine::DateTime now = engine::DateTime::FromFields(2026, 12, 26, 10, 0, 0, 0, engine::DateTimeKind::Utc);

    explicit Stage(const char* appConfigJson = AttributedBuild) : appConfig(appConfigJson)
    {
        // Leftovers of an earlier test are wiped before the manager starts. Switching to the
        // in-memory preferences comes first, so DeleteAll acts on those.
        engine::Prefs::Use(nullptr);
        engine::Prefs::DeleteAll();
        GameConfigHelper::Reset();
        RewardAdCloseHandler::Reset();
        StartManager();
    }
    ~Stage()
    {
        StopManager();
        GameConfigHelper::Reset();
        RewardAdCloseHandler::Reset();
        VeskGames::Tracking::TrackEventHook::Clear();
        DataTrackingManager::SetBaseEventHook(nullptr);
        // The store object is still alive in this body, so the wipe reaches the preferences in
        // use. Switching away afterwards keeps Prefs from pointing at a store that is about to be
        // destroyed.
        engine::Prefs::DeleteAll();
        engine::Prefs::Use(nullptr);
    }

    void StartManager()
    {
        DataTrackingManager::OnStartupBeforeFirstScene();
        DataTrackingManager::Instance().RegisterTracker(std::make_unique<GateCallSink>(calls));
    }
    void StopManager()
    {
        for (auto* found : world->FindObjectsOfType<DataTrackingManager>(true)) world->Destroy(&found->Object());
        // One frame runs after the destroy calls, before the callers reset or replace anything the
        // manager used.
        world->Step(0.02);
    }

    void UsePreferencesFile()
    {
        // The file name is the same on every call, which is how Restart finds the values that the
        // earlier process wrote.
        store = std::make_unique<engine::Preferences>(data / "prefs.db");
        engine::Prefs::Use(store.get());
    }

    RewardAdCloseHandler& Gate()
    {
        RewardAdCloseHandler& gate = RewardAdCloseHandler::Instance();
        // Set on every call, because Reset may have dropped the clock given before. The lambda
        // reads now when it is called, so later changes to now are seen. A test with a clock of
        // its own must use Instance() instead, or this line replaces it.
        gate.SetClock([this] { return now; });
        return gate;
    }

    // The start-up after the first scene, the configuration arriving, and the frame after it.
    void Launch()
    {
        // The gate needs the test's clock before the load, since the registration time is taken
        // from it during the launch.
        Gate();
        RewardAdCloseHandler::OnStartupAfterFirstScene();
        GameConfigHelper::RaiseConfigLoaded(config);
        world->Step(0.02);
        world->Step(0.02);
    }

    // A new process on the same data: process state, world and preferences object are new.
    void Restart()
    {
        // The manager is stopped while its world still exists. The gate's own start-up is left to
        // the caller, who runs either Launch or the start-up hook alone.
        StopManager();
        GameConfigHelper::Reset();
        RewardAdCloseHandler::Reset();
        VeskGames::BuildTools::Config::AppConfig::Reset();
        world.reset();
        world = std::make_unique<engine::World>();
        if (store) {
            // Prefs is detached before the object it points to is destroyed, and the old store is
            // gone before a new one opens the same file, so the values seen afterwards have come
            // through the disk.
            engine::Prefs::Use(nullptr);
            store.reset();
            UsePreferencesFile();
        }
        StartManager();
        // What the sink recorded for the old process must not be taken for calls of the new one.
        calls->clear();
    }

    // The sink calls one close causes.
    Calls CloseOnce(const Close& close)
    {
        calls->clear();
        // The clock moves before the close, so the close already sees the later time. The minutes
        // are widened first because as an int product anything above 35,791 minutes would
        // overflow.
        now = now.AddMillis(static_cast<std::int64_t>(close.minutesLater) * 60'000);
        const RewardAdCloseInfo info{.ecpm = close.ecpm, .price = close.price};
        Gate().CloseHandler(&info);
        // Returned as a copy, since the next close clears the list.
        return *calls;
    }
    // The sink calls of each close, in order.
    std::vector<Calls> CloseEach(const std::vector<Close>& closes)
    {
        std::vector<Calls> perClose;
        for (const Close& close : closes) perClose.push_back(CloseOnce(close));
        return perClose;
    }
};

// The index (from 1) of every close whose calls contain the entry.
std::vector<int> ClosesWith(const std::vector<Calls>& perClose, const std::string& entry)
{
    std::vector<int> found;
    for (std::size_t i = 0; i < perClose.size(); ++i) {
        for (const std::string& call : perClose[i]) {
            // A call made twice within one close adds its index twice, so a double start would
            // show as {3, 3} and fail the comparison.
            if (call == entry) found.push_back(static_cast<int>(i) + 1);
        }
    }
    return found;
}

// Conditions and events are paired by position: the condition at index i fires the name at index
// i. The lists may differ in length.
TrackIoConfig Conversions(Strings eval, Strings events)
{
    TrackIoConfig track;
    track.TrackIOEval = std::move(eval);
    track.TrackIOEvents = std::move(events);
    return track;
}

} // namespace

TEST(RewardAdCloseHandlerTest, ByCountTheServicesStartAfterTheThirdCloseOnceAndAtTheNextLaunch)
{
    Stage s;
    s.UsePreferencesFile();
    s.config.trackIOInit = 3;
    s.Launch();
    EXPECT_TRUE(s.calls->empty()) << "no close yet: 0 < 3";

    // The first two closes fall short of 3, the third reaches it and starts the services, and the
    // fourth shows that they are not started again.
    const std::vector<Calls> perClose = s.CloseEach({{}, {}, {}, {}});
    EXPECT_EQ(ClosesWith(perClose, "doManualInit"), std::vector<int>{3});
    EXPECT_TRUE(RewardAdCloseHandler::IsTrackingIOInit());
    EXPECT_EQ(engine::Prefs::GetInt("TrackIOInit"), 1);
    EXPECT_TRUE(s.log.Contains("===TrackIOInitEd==="));

    s.Restart();
    // No configuration has been raised in this process yet, so the start can only come from the
    // flag stored by the earlier run.
    RewardAdCloseHandler::OnStartupAfterFirstScene();
    EXPECT_EQ(*s.calls, Calls{"doManualInit"}) << "an earlier run started them: this one starts at start-up";
    s.calls->clear();
    GameConfigHelper::RaiseConfigLoaded(s.config);
    s.world->Step(0.02);
    s.world->Step(0.02);
    // This is the fifth close on the same data, so the count is well past 3, and still it must not
    // start the services a second time.
    EXPECT_EQ(ClosesWith({s.CloseOnce({})}, "doManualInit"), std::vector<int>{}) << "once per process";
}

TEST(RewardAdCloseHandlerTest, TheStartIsDecidedByTheConfiguredConditionWhenThereIsOne)
{
    struct Case {
        const char* condition;
        std::vector<Close> closes;
        std::vector<int> startedAt;  // closes after which the services start (at most one)
    };
    // Counts and prices add up over the closes, while ecpm belongs to the current one. In the
    // first row close 2 has times 2 but ecpm 40, and close 3 meets both parts. The prices 1.0,
    // 0.25 and 0.25 reach 1.5 at the third close. Whole hours count: 119 minutes give hour 1, and
    // one minute more gives 2.
    const Case cases[] = {
        {"times >= 2 and ecpm > 50", {{60}, {40}, {60}}, {3}},
        {"contribution >= 1.5", {{.price = 1.0}, {.price = 0.25}, {.price = 0.25}}, {3}},
        {"hour >= 2", {{}, {.minutesLater = 119}, {.minutesLater = 1}}, {3}},
        {"times >=", {{}, {}}, {}},                                     // a syntax error holds never
        {"(function() while true do end end)()", {{}}, {}},          // nor a run past the limits
        {"false", {{}, {}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        Stage s;
        s.config.trackIOInit = 99;  // never reached: only the condition counts
        // The block is optional and has to exist before a field of it can be set through the
        // arrow.
        s.config.trackIoConfig = TrackIoConfig{};
        s.config.trackIoConfig->trackIOInitEval = c.condition;
        s.Launch();
        EXPECT_EQ(ClosesWith({*s.calls}, "doManualInit"), std::vector<int>{}) << "the check after the load: no close yet";
        EXPECT_EQ(ClosesWith(s.CloseEach(c.closes), "doManualInit"), c.startedAt);
    }
}

TEST(RewardAdCloseHandlerTest, AFailingConditionLogsReportsAndHoldsFalse)
{
    Stage s;
    // trackIOInit keeps its default of 0, so the services already start during Launch and this
    // close goes on to the conversions. Flags are numbered from 1 by position, so the broken entry
    // leaves RVEventrackIo1 at 0 while the second sets RVEventrackIo2.
    s.config.trackIoConfig = Conversions({"times >=", "times >= 1"}, {"Conv_Broken", "Conv_Fine"});
    s.Launch();
    const Calls calls = s.CloseOnce({});
    EXPECT_EQ(calls, (Calls{"EvalExpression2Error", "Conv_Fine"})) << "a broken condition does not stop the next";
    EXPECT_TRUE(s.log.HasError({"EvalExpression2Error=="}));
    EXPECT_EQ(engine::Prefs::GetInt("RVEventrackIo1"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("RVEventrackIo2"), 1);
}

TEST(RewardAdCloseHandlerTest, TheConditionsSeeTheCountersAsNumbersOfTheirOwnType)
{
    Stage s;
    s.config.trackIoConfig = TrackIoConfig{};
    // All parts are joined by "and", so a start proves every type and value at once. In Lua,
    // math.type tells an integer 2 from a float 2.0, which a plain comparison would treat as
    // equal.
    s.config.trackIoConfig->trackIOInitEval =
        "math.type(times) == 'integer' and math.type(hour) == 'integer' and math.type(ecpm) == 'float'"
        " and math.type(contribution) == 'float' and seed >= 0 and seed <= 1"
        " and times == 2 and hour == 2 and ecpm == 55.5 and contribution == 0.75";
    s.config.trackIOInit = 99;
    s.Launch();
    EXPECT_TRUE(s.calls->empty());
    s.now = s.now.AddMillis(150 * 60'000);  // two and a half hours after the registration
    EXPECT_EQ(s.CloseOnce({.ecpm = 55.5, .price = 0.25}), Calls{}) << "times is 1";
    // Read between the two closes and compared after the second, so a new draw would show. Exact
    // equality is right here, as the stored value must not be touched.
    const float seed = engine::Prefs::GetFloat(RewardAdCloseHandler::USER_SEED_KEY);
    // The second close brings times to 2 and contribution to 0.25 + 0.5 = 0.75, and the 150
    // minutes are cut to hour 2.
    EXPECT_EQ(s.CloseOnce({.ecpm = 55.5, .price = 0.5}), Calls{"doManualInit"});
    EXPECT_TRUE(s.log.Contains("ecpm=55.5, hour=2, contribution=0.75, times=2, seed="));
    EXPECT_EQ(engine::Prefs::GetFloat(RewardAdCloseHandler::USER_SEED_KEY), seed) << "drawn once per installation";
}

TEST(RewardAdCloseHandlerTest, ConversionConditionsFireTheirEventsOnceAcrossASequenceOfCloses)
{
    struct Case {
        const char* name;
        TrackIoConfig track;
        std::vector<Close> closes;
        std::vector<Calls> expected;  // the events of each close
    };
    const Close plain{};
    const std::vector<Close> twelve(12, plain);
    std::vector<Calls> atTenth(12);
    // Index 9 is the tenth close. The last two closes also satisfy times >= 10 but stay empty,
    // because the event has been sent.
    atTenth[9] = {"Conv_10"};
    TrackIoConfig both = Conversions({"times >= 1"}, {"Conv_A"});
    // This entry has the same position as Conv_A in the other list. A flag shared by position
    // would already be set at close 1 and would block Shu_B at close 2.
    both.ShuShuEval = Strings{"times >= 2"};
    both.ShuShuEvents = Strings{"Shu_B"};
    // The second condition holds as well, but there is no name at its index.
    TrackIoConfig fewerNames = Conversions({"times >= 1", "times >= 1"}, {"Conv_First"});

    // Contribution reaches 0.25 + 0.5 + 0.25 = 1.0 at the third close. For the ecpm counter 50
    // counts and 49.9 does not, so 80 makes it two. In the half-hour row times is high enough only
    // when 31 minutes have passed. The empty entry keeps its place, so "true" still pairs with
    // Conv_True.
    const Case cases[] = {
        {"ten closes", Conversions({"times >= 10"}, {"Conv_10"}), twelve, atTenth},
        {"contribution", Conversions({"contribution >= 1.0"}, {"Conv_Money"}),
         {{.price = 0.25}, {.price = 0.5}, {.price = 0.25}, {.price = 4}}, {{}, {}, {"Conv_Money"}, {}}},
        {"ecpm threshold counts", Conversions({"conditionTimes >= 2"}, {"Conv_Ecpm"}),
         {{.ecpm = 50}, {.ecpm = 49.9}, {.ecpm = 80}, {.ecpm = 90}}, {{}, {}, {"Conv_Ecpm"}, {}}},
        {"within the first half hour", Conversions({"times >= 2 and timesLimit <= 30"}, {"Conv_Fast"}),
         {{}, {.minutesLater = 31}, {}}, {{}, {}, {}}},
        {"two conditions, one close", Conversions({"times >= 2", "times >= 2"}, {"Conv_X", "Conv_Y"}),
         {{}, {}, {}}, {{}, {"Conv_X", "Conv_Y"}, {}}},
        {"both lists keep their own flags", both, {{}, {}, {}}, {{"Conv_A"}, {"Shu_B"}, {}}},
        {"an entry without a name fires nothing", fewerNames, {{}, {}}, {{"Conv_First"}, {}}},
        {"empty entries are skipped", Conversions({"", "true"}, {"Conv_Empty", "Conv_True"}), {{}, {}},
         {{"Conv_True"}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        s.config.OpenRedTimes = 1000;  // keep the register call out of the picture
        s.config.trackIoConfig = c.track;
        s.Launch();
        s.calls->clear();
        EXPECT_EQ(s.CloseEach(c.closes), c.expected);
    }
}

TEST(RewardAdCloseHandlerTest, ConversionsWaitForTheServicesToHaveStarted)
{
    Stage s;
    s.config.trackIOInit = 2;
    s.config.OpenRedTimes = 1000;
    s.config.trackIoConfig = Conversions({"times >= 1"}, {"Conv_1"});
    s.Launch();
    // At close 1 the condition already holds, but the services have not started, so nothing is
    // sent and the event is not used up. Close 2 starts them and then runs the conversion checks
    // in the same call, which fixes the order of the two entries.
    EXPECT_EQ(s.CloseEach({{}, {}, {}}), (std::vector<Calls>{{}, {"doManualInit", "Conv_1"}, {}}));
}

TEST(RewardAdCloseHandlerTest, TheRegistrationTimeIsKeptInSecondsPast2038AndEarlierFormsAreRead)
{
    enum class Stored { Nothing, OldInteger, Garbage };
    struct Case {
        const char* name;
        Stored stored;
        engine::DateTime launch;
        int expectedHour;  // at the close, 150 minutes after the launch
    };
    const engine::DateTime in2026 = engine::DateTime::FromFields(2026, 12, 26, 10, 0, 0, 0, engine::DateTimeKind::Utc);
    // Past January 2038, where Unix seconds no longer fit a signed 32-bit integer.
    const engine::DateTime in2040 = engine::DateTime::FromFields(2040, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    // The close comes 2.5 hours after the launch, which gives hour 2. A registration kept from the
    // day before adds 24, giving 26, so that row fails if the old integer is ignored.
    const Case cases[] = {
        {"first run past 32-bit seconds", Stored::Nothing, in2040, 2},
        {"an integer of an earlier build, a day before", Stored::OldInteger, in2026, 26},
        {"unreadable text registers again", Stored::Garbage, in2026, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        s.now = c.launch;
        const std::int64_t launchSeconds = VeskGames::Utils::GameUtils::ToUnixTimestamp(c.launch);
        // Stored before Launch, which would otherwise register the launch time itself. The cast to
        // int holds because this form is used with the 2026 launch alone.
        if (c.stored == Stored::OldInteger) engine::Prefs::SetInt("TrackIOFirstTime", static_cast<int>(launchSeconds - 86'400));
        if (c.stored == Stored::Garbage) engine::Prefs::SetString("TrackIOFirstTime", "yesterday");
        s.config.trackIOInit = 99;
        s.config.trackIoConfig = TrackIoConfig{};
        s.config.trackIoConfig->trackIOInitEval = "hour == " + std::to_string(c.expectedHour);
        s.Launch();
        EXPECT_EQ(s.CloseOnce({.minutesLater = 150}), Calls{"doManualInit"});
        if (c.stored != Stored::OldInteger) {
            EXPECT_EQ(engine::Prefs::GetString("TrackIOFirstTime"), std::to_string(launchSeconds)) << "as decimal text";
        }
    }
}

TEST(RewardAdCloseHandlerTest, TheEcpmThresholdCountsFromItsValueOn)
{
    struct Case {
        const char* name;
        std::optional<double> threshold;  // none: no tracking block at all
        double ecpm;
        int expected;
    };
    const Case cases[] = {
        {"just below the default", 50.0, 49.9, 0},
        {"the default itself", 50.0, 50.0, 1},
        {"above", 50.0, 120.0, 1},
        {"a configured threshold", 10.0, 10.0, 1},
        {"no tracking block", std::nullopt, 500.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        // Without a tracking block there is no threshold to reach, so even an ecpm of 500 leaves
        // this counter at 0, while the total count still rises to 1.
        if (c.threshold) {
            s.config.trackIoConfig = TrackIoConfig{};
            s.config.trackIoConfig->RV10Ecpm = *c.threshold;
        }
        s.Launch();
        (void)s.CloseOnce({.ecpm = c.ecpm});
        EXPECT_EQ(engine::Prefs::GetInt(RewardAdCloseHandler::AdConditionTimesKey), c.expected);
        EXPECT_EQ(engine::Prefs::GetInt("OpenRewardAdTimes"), 1);
    }
}

TEST(RewardAdCloseHandlerTest, TheRegisterCallHappensOnceAtTheFifthClose)
{
    Stage s;
    s.Launch();
    // OpenRedTimes is left at its default here, which puts the call at the fifth close. Closes 6
    // to 8 show that it is not repeated.
    EXPECT_EQ(ClosesWith(s.CloseEach(std::vector<Close>(8)), "register"), std::vector<int>{5});
    EXPECT_EQ(engine::Prefs::GetInt(RewardAdCloseHandler::TrackingRegisterKey), 1);
}

TEST(RewardAdCloseHandlerTest, WithoutAnAttributionKeyClosesAreCountedButNothingIsAttributed)
{
    Stage s(DesktopBuild);
    s.config.trackIoConfig = Conversions({"times >= 1"}, {"Conv_1"});
    s.Launch();
    EXPECT_EQ(*s.calls, Calls{}) << "nothing to start";
    // Ten closes go past both the condition at 1 and the usual register call at 5, so the empty
    // lists come from the missing key. Ten prices of 0.5 sum to exactly 5.0 in a float.
    const std::vector<Calls> perClose = s.CloseEach(std::vector<Close>(10, Close{.ecpm = 60, .price = 0.5}));
    EXPECT_EQ(perClose, std::vector<Calls>(10)) << "no start, no register call, no conversion";
    EXPECT_EQ(engine::Prefs::GetInt("TrackIOInit"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("OpenRewardAdTimes"), 10) << "the reward milestones read this count";
    EXPECT_EQ(engine::Prefs::GetFloat(RewardAdCloseHandler::ContributionKey), 5.0f);
    EXPECT_EQ(engine::Prefs::GetInt(RewardAdCloseHandler::AdConditionTimesKey), 10);
    EXPECT_EQ(engine::Prefs::GetInt(RewardAdCloseHandler::TrackingRegisterKey), 0);
}

TEST(RewardAdCloseHandlerTest, WithoutAConfigurationNothingIsCounted)
{
    Stage s;
    // The hook runs alone instead of Launch, so the gate is subscribed but no configuration is
    // ever raised.
    RewardAdCloseHandler::OnStartupAfterFirstScene();
    EXPECT_EQ(s.CloseOnce({}), Calls{});
    EXPECT_TRUE(s.log.Contains("GameConfig Error Null"));
    // HasKey is used because GetInt could not tell a stored 0 from a count that was never written.
    EXPECT_FALSE(engine::Prefs::HasKey("OpenRewardAdTimes"));
}

TEST(RewardAdCloseHandlerTest, FlagsAndCountersSurviveARestartAndEachEventStaysSentOnce)
{
    Stage s;
    s.UsePreferencesFile();
    s.config.trackIoConfig = Conversions({"times >= 2", "times >= 4"}, {"Conv_2", "Conv_4"});
    s.Launch();
    const std::string registered = engine::Prefs::GetString("TrackIOFirstTime");
    EXPECT_EQ(registered, std::to_string(VeskGames::Utils::GameUtils::ToUnixTimestamp(s.now)));
    EXPECT_TRUE(s.log.Contains("添加注冊時間"));
    EXPECT_EQ(s.CloseEach({{}, {}}), (std::vector<Calls>{{}, {"Conv_2"}}));

    // On disk at once: a reader of the file sees the flag while the game still runs.
    {
        engine::Preferences reader(s.data / "prefs.db");
        EXPECT_EQ(reader.GetInt("RVEventrackIo1"), 1);
        EXPECT_EQ(reader.GetInt("OpenRewardAdTimes"), 2);
    }

    // With the clock moved three days on, a second registration would store a different number, so
    // the equality check below can catch it.
    s.now = s.now.AddMillis(3 * 86'400'000LL);
    s.Restart();
    s.Launch();
    EXPECT_EQ(*s.calls, Calls{"doManualInit"}) << "started again at start-up";
    EXPECT_EQ(engine::Prefs::GetString("TrackIOFirstTime"), registered) << "the registration time is never changed";
    // Counting goes on from 2, so these are closes 3 to 6: Conv_4 comes at the second of them and
    // the register call at the third, the fifth overall. Conv_2 still holds but is not sent again.
    EXPECT_EQ(s.CloseEach({{}, {}, {}, {}}), (std::vector<Calls>{{}, {"Conv_4"}, {"register"}, {}}));
}

TEST(RewardAdCloseHandlerTest, OlderConditionsOnlySetTheirFlagsAndOnlyOnTheFirstDay)
{
    struct Case {
        const char* name;
        int minutesLater;
        std::vector<int> expectedFlags;  // RVEven1..RVEven4
    };
    // A close exactly 24 hours after the registration is already past the first day, so no flag is
    // set although all four conditions would hold.
    const Case cases[] = {
        {"first day", 0, {1, 1, 1, 1}},
        {"a day later", 24 * 60, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        s.config.OpenRedTimes = 1000;
        s.config.trackIoConfig = TrackIoConfig{};
        // Each of the first three sees its own counter alone; the fourth sees none.
        s.config.trackIoConfig->RV10Eval =
            Strings{"times >= 1 and contribution == nil", "contribution >= 0.5 and times == nil",
                    "conditionTimes >= 1 and times == nil", "times == nil and contribution == nil and conditionTimes == nil"};
        s.Launch();
        s.calls->clear();
        // One close is enough for the first three: times is 1, the default price gives
        // contribution 0.5, and an ecpm of 60 passes the threshold.
        EXPECT_EQ(s.CloseOnce({.ecpm = 60, .minutesLater = c.minutesLater}), Calls{}) << "no event is sent";
        std::vector<int> flags;
        for (int i = 1; i <= 4; ++i) flags.push_back(engine::Prefs::GetInt("RVEven" + std::to_string(i)));
        EXPECT_EQ(flags, c.expectedFlags);
    }
}

TEST(RewardAdCloseHandlerTest, AFailureInsideTheGateIsLoggedAndNeverReachesTheCaller)
{
    Stage s;
    s.config.trackIOInit = 99;
    s.config.trackIoConfig = Conversions({"times >= 1"}, {"Conv_1"});
    s.config.trackIoConfig->trackIOInitEval = "times >= 5";
    s.Launch();
    engine::Prefs::SetInt("TrackIOInit", 0);
    // Instance() and not Gate(), which would put the working clock back.
    RewardAdCloseHandler& gate = RewardAdCloseHandler::Instance();
    // Throws on every read, so the gate fails at the first step that needs the time.
    gate.SetClock([]() -> engine::DateTime { throw std::runtime_error("clock broke"); });

    const RewardAdCloseInfo info{.ecpm = 10, .price = 0.5};
    EXPECT_NO_THROW(gate.CloseHandler(&info));
    EXPECT_TRUE(s.log.HasError({"RewardAdCloseHandler CloseHandler", "clock broke"}));
    EXPECT_EQ(engine::Prefs::GetInt("OpenRewardAdTimes"), 1) << "counted before the failure";

    // With the services started, the failure ends the conversion checks alone.
    engine::Prefs::SetInt("TrackIOInit", 1);
    // The flag set by hand sends the next close past the start check to the conversions, which log
    // a failure under a message of their own. Its condition times >= 1 would hold, so the empty
    // list shows that the clock failed before it could fire.
    s.calls->clear();
    EXPECT_NO_THROW(gate.CloseHandler(&info));
    EXPECT_TRUE(s.log.HasError({"RewardAdCloseHandler conversion checks", "clock broke"}));
    EXPECT_EQ(*s.calls, Calls{});
}

TEST(RewardAdCloseHandlerTest, TakesTheAdLayersCloseRecordAndNoRecordAtAll)
{
    // A type unrelated to RewardAdCloseInfo, with a field the gate does not need. CloseHandler
    // takes it as it is, without a conversion by the caller.
    struct AdCloseRecord {
        double ecpm;
        double price;
        std::string ad_source_id;
    };
    Stage s;
    s.config.trackIoConfig = TrackIoConfig{};
    s.Launch();
    const AdCloseRecord record{70, 0.5, "source"};
    s.Gate().CloseHandler(&record);
    // The cast keeps the record type on the null pointer, as a bare nullptr would not name one.
    s.Gate().CloseHandler(static_cast<const AdCloseRecord*>(nullptr));
    EXPECT_EQ(engine::Prefs::GetInt("OpenRewardAdTimes"), 1) << "no record, no count";
    EXPECT_EQ(engine::Prefs::GetInt(RewardAdCloseHandler::AdConditionTimesKey), 1);
    EXPECT_EQ(engine::Prefs::GetFloat(RewardAdCloseHandler::ContributionKey), 0.5f);
}

TEST(RewardAdCloseHandlerTest, TheAnalyticsStartUpAfterTheFirstSceneSubscribesTheGate)
{
    Stage s;
    s.config.openNativeTips = true;
    s.Gate();
    VeskGames::Tracking::AnalyticsStartup::AfterFirstScene();
    EXPECT_EQ(s.Gate().GameConfig(), nullptr);
    // The remote load is a different event from the one Launch raises, so this shows that the
    // start-up subscribes the gate to it too.
    GameConfigHelper::RaiseRemoteConfigLoaded(s.config);
    // The same address, not an equal copy: the gate keeps a pointer, so the configuration has to
    // outlive its use. Stage resets the gate before its config member is destroyed.
    EXPECT_EQ(s.Gate().GameConfig(), &s.config);
    EXPECT_TRUE(s.log.Contains("提示开启"));
    s.world->Step(0.02);
    s.world->Step(0.02);
    EXPECT_EQ(*s.calls, Calls{"doManualInit"}) << "the check on the frame after the load: 0 >= 0";
}
