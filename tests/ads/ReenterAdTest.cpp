/*
 * Follows the path from the application's return to the foreground to a splash ad. Starting the ad
 * manager installs ReenterAd, which hands a listener to a Java application class; Java calls that
 * listener on its own thread, and the splash is shown in a later frame if enough time has passed
 * since the last one. SplashStage registers the Java class, keeps the listener and owns the clock.
 * The listener exists only after InitAd and a world step, so Start() does both before Foreground()
 * is used.
 */
#include "ads/ReenterAd.h"

#include "ads/AdManager.h"
#include "ads/SplashApplicationStateListener.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfig.h"
#include "framework/thread/MainThreadDispatcher.h"

#include "platform/java/JavaMethod.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaRegistry.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include "tests/support/FakeAdAdapter.h"
#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using testing_support::FakeAdAdapter;
using testing_support::FakeAdPolicy;
using VeskGames::ad::AdInfo;
using VeskGames::ad::AdManager;
using VeskGames::ad::ReenterAd;
using VeskGames::Config::AdConfig;
using Strings = std::vector<std::string>;

namespace {

// An ad manager started with the splash and re-enter ad on, over a fake source and a steady
// clock the test moves, and an application class that keeps the listener it is handed.
struct SplashStage {
    SplashStage()
    {
        engine::Prefs::Use(nullptr);
        engine::Prefs::DeleteAll();
        VeskGames::BuildTools::Config::AppConfig::Instance();
        engine::Log::SetEnabled(true);
        platform::java::JavaClassDef application;
        application.name = ReenterAd::ApplicationClass;
        application.staticMethods["setStateListener"] =
            platform::java::JavaMethodOf([this](const platform::java::JavaObject& listener) { handed = listener; });
        // Registered before the manager starts, because installing ReenterAd calls
        // setStateListener on this class and fails when the class is missing.
        platform::java::JavaRegistry::Register(std::move(application));
        config.adLoadInterval = 0;
        manager = &world.CreateObject("AdManager").AddComponent<AdManager>();
        manager->SetServices({.makePolicy = [this] { return std::make_unique<FakeAdPolicy>(adapter, used); },
                              .trackEvent = [](const std::string&, const AdManager::Parameters*) {},
                              .rewardGate = [](const AdInfo&) {},
                              .now = [this] { return now; },
                              .nativeSize = {},
                              .installReenterListener = [] { ReenterAd::Install(); }});
    }
    ~SplashStage() { engine::Prefs::DeleteAll(); }

    void Start()
    {
        AdConfig source;
        source.adID = "max";
        source.enableSplash = true;
        source.enableReenterAd = true;
        // Set before InitAd, since makePolicy passes this same list to the policy it creates.
        used = std::vector<AdConfig>{source};
        manager->InitAd(used, config);
        world.Step(0.02);  // ReenterAd starts and hands its listener over
    }
    // The application comes back to the foreground: Java calls on its own thread, then a frame.
    void Foreground()
    {
        // The lambda below gets its own copy of the handle, so the Java thread does not touch the
        // stage.
        platform::java::JavaObject listener = handed;
        platform::java::JavaRegistry::PostToJavaThread([listener] { listener.Call("onForeground"); });
        // Without this wait the frame could run before Java has called the listener, and the
        // splash would be missed by chance.
        platform::java::JavaRegistry::WaitForJavaThread();
        world.Step(0.02);
    }
    Strings Splashes() const
    {
        Strings found;
        for (const std::string& call : adapter.calls) {
            if (call == "show splash") found.push_back(call);
        }
        return found;
    }

    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;
    FakeAdAdapter adapter;
    std::optional<std::vector<AdConfig>> used = std::vector<AdConfig>(1);
    NewLogic::Config::GameConfig config;
    // Starts at the clock's epoch. The first return happens at time zero and must still show a
    // splash, so having shown none yet must not be taken for one shown at zero.
    std::chrono::steady_clock::time_point now{};
    platform::java::JavaObject handed;
    engine::World world;
    AdManager* manager = nullptr;
};

} // namespace

// Splash is on in both rounds, so the re-enter flag alone decides whether a listener is handed
// over. The stage is started by hand because Start() turns both flags on.
TEST(ReenterAdTest, TheApplicationGetsAListenerOnlyWhenSplashAndReenterAreOn)
{
    for (const bool reenter : {false, true}) {
        SCOPED_TRACE(reenter);
        SplashStage s;
        AdConfig source;
        source.adID = "max";
        source.enableSplash = true;
        source.enableReenterAd = reenter;
        s.used = std::vector<AdConfig>{source};
        s.manager->InitAd(s.used, s.config);
        s.world.Step(0.02);
        EXPECT_EQ(!s.handed.IsNull(), reenter);
        if (reenter) {
            EXPECT_EQ(s.handed.ClassName(), VeskGames::ad::SplashApplicationStateListener::JavaInterface);
        }
    }
}

TEST(ReenterAdTest, ReturningShowsTheSplashOnTheMainThreadOnlyAfterTheQuietMinutes)
{
    struct Step {
        int secondsLater;
        bool shows;
    };
    // Three minutes (the default) between splashes, measured on the steady clock.
    const Step steps[] = {{0, true}, {60, false}, {119, false}, {1, true}, {179, false}, {1, true}};
    SplashStage s;
    s.Start();
    ASSERT_FALSE(s.handed.IsNull());
    Strings expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.secondsLater);
        s.now += std::chrono::seconds(step.secondsLater);
        s.Foreground();
        if (step.shows) expected.push_back("show splash");
        // Comparing the whole list after each step catches an extra splash as well as a missing
        // one.
        EXPECT_EQ(s.Splashes(), expected);
    }
    EXPECT_TRUE(s.log.Contains("SplashApplicationStateListener onForeground"));
}

TEST(ReenterAdTest, AnApplicationWithoutTheHookIsLoggedAndTheGameGoesOn)
{
    SplashStage s;
    // Drops the class the stage registered, so the hand-over in Start() finds nothing to call.
    // That must end in a logged error with no listener kept.
    platform::java::JavaRegistry::Reset();
    s.Start();
    EXPECT_TRUE(s.log.HasError({"setStateListener failed"}));
    EXPECT_TRUE(s.handed.IsNull());
}
