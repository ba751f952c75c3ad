/*
 * Runs the game configuration loader against a real HTTP client and a local server, recording its
 * callbacks as text events in the order they arrive. Fixture prepares the resource folder, the
 * preferences and the global singletons, Start() hands the callbacks to the manager, and
 * StepUntil() advances the world until the expected event appears. The cases cover a first attempt
 * that succeeds, a fall back to the built-in copy followed by a later remote one, and neither
 * being available. Event texts carry the label that was loaded, which tells the remote document
 * from the local one.
 */
#include "framework/config/ConfigManager.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfig.h"
#include "framework/net/GameHttp.h"

#include "engine/net/HttpClient.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LocalServices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using NewLogic::Config::GameConfig;
using VeskGames::Config::ConfigManager;
using VeskGames::Config::GameConfigHelper;

namespace {

// The two documents differ in their label, so an event shows which one was used. The key is there
// to be searched for in the log afterwards.
constexpr const char* RemoteDocument = R"({"configs": [{"userLabel": "Remote", "labelRatio": 100, "tipKey": "very-secret-key"}]})";
constexpr const char* LocalDocument = R"({"configs": [{"userLabel": "Local", "labelRatio": 100}]})";

// An empty component: Init() wants an owner living in the world, and nothing more is needed of it.
struct Host : engine::Component {};

// A world with an HTTP client, the local services, a resource folder holding the build-time and
// the built-in configuration, and clean preferences. Frames are 0.1 s of game time each; the
// network runs in real time, so the test steps until something happens or a real-time limit.
platform::DeviceProfile ShowingLogs()
{
    platform::DeviceProfile profile;
    profile.metaData["VKShow"] = "1";  // the build-time configuration keeps the log on
    return profile;
}

struct Fixture {
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge{ShowingLogs()};
    testing_support::TempFolder resources;
    testing_support::LocalServices services;
    // Member order matters: the host is created inside the world, and members are destroyed in
    // reverse, so the client and the services' users go before the world does.
    engine::World world;
    engine::HttpClient http;
    Host& host = world.CreateObject("host").AddComponent<Host>();
    std::vector<std::string> events;

    explicit Fixture(bool withBuiltInCopy = true)
    {
        engine::Prefs::Use(nullptr);
        engine::Prefs::DeleteAll();
        std::filesystem::create_directories(resources / "Configs" / "GameConfig");
        // The version fills the address placeholder, and the short time-out keeps the
        // stalled-server case quick.
        std::ofstream(resources / "Configs" / "AppConfig.json") << R"({"version": "2.3.4", "configRequestTimeout": 1})";
        if (withBuiltInCopy) std::ofstream(resources / "Configs" / "GameConfig" / "GameConfig.json") << LocalDocument;
        engine::Resources::SetRoot(resources.Path());
        // The singletons are cleared after the new root is set and before anything loads, so
        // nothing from an earlier test is reused.
        VeskGames::BuildTools::Config::AppConfig::Reset();
        ConfigManager<GameConfig>::Reset();
        GameConfigHelper::Reset();
        http.Attach(world);
        framework::GameHttp::Use(&http);
        services.SetConfigDocument(RemoteDocument);
    }
    ~Fixture()
    {
        // The callbacks given to Init() capture this fixture. The host is therefore destroyed and
        // one more frame run while the client, the services and the event list still exist, and
        // only then are the globals put back.
        world.Destroy(&host.Object());
        world.Step(0.1);
        ConfigManager<GameConfig>::Reset();
        GameConfigHelper::Reset();
        framework::GameHttp::Use(nullptr);
        engine::Resources::SetRoot({});
        VeskGames::BuildTools::Config::AppConfig::Reset();
        engine::Prefs::DeleteAll();
    }
    void Start(const std::string& url)
    {
        // Each event ends in the frame number, which lets a test compare when two callbacks ran.
        ConfigManager<GameConfig>::Instance().Init(
            host, url, [this](GameConfig& c) { events.push_back("loaded " + c.userLabel + " @" + std::to_string(world.Clock().frameCount)); },
            [this] { events.push_back("failed"); }, nullptr,
            [this](GameConfig& c) { events.push_back("remote " + c.userLabel + " @" + std::to_string(world.Clock().frameCount)); });
    }
    // Returns false when the real-time limit passes first. The steady clock keeps the limit
    // unaffected by changes to the system time.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 8)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Step(0.1);
            // The pause gives the network real time to answer. Game time runs far ahead of it: 5 s
            // of game time are 50 frames, which need only about 0.1 s of pauses.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    int Count(const std::string& prefix) const
    {
        int count = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test, and its true or false adds 1 or 0.
        for (const std::string& event : events) count += event.rfind(prefix, 0) == 0;
        return count;
    }
};

} // namespace

TEST(ConfigManagerTest, RemoteCopyOnTheFirstAttempt)
{
    Fixture f;
    ASSERT_TRUE(f.services.IsRunning());
    EXPECT_EQ(ConfigManager<GameConfig>::Instance().GetConfig().userLabel, "UserA") << "defaults before loading";
    f.Start(f.services.ConfigUrl() + "?v={0}&t={1}");
    ASSERT_TRUE(f.StepUntil([&] { return f.Count("remote") > 0; }));
    ASSERT_EQ(f.events.size(), 2u);
    EXPECT_EQ(f.events[0].substr(0, 13), "loaded Remote");
    // What follows the @ is the frame number, so equal tails mean that both callbacks ran in one
    // frame.
    EXPECT_EQ(f.events[0].substr(f.events[0].find('@')), f.events[1].substr(f.events[1].find('@'))) << "same frame";
    ASSERT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_EQ(engine::Prefs::GetString("userLabel"), "Remote");
    // Only the part up to "t=" is compared, since the value after it is not fixed by the test.
    EXPECT_TRUE(f.log.Contains("config url:" + f.services.ConfigUrl() + "?v=2.3.4&t="));
    for (const auto& entry : f.log.Entries()) EXPECT_EQ(entry.message.find("very-secret-key"), std::string::npos) << entry.message;
}

TEST(ConfigManagerTest, BuiltInCopyThenRemoteWhenTheServerComesBack)
{
    struct Case {
        const char* label;
        services::ConfigMode mode;
    };
    // Four ways for a request to give no usable document: an error status, two kinds of damaged
    // body, and no answer in time. All must lead to the same fall back.
    const Case cases[] = {
        {"failing server", services::ConfigMode::Fail},
        {"garbage", services::ConfigMode::Garbage},
        {"truncated", services::ConfigMode::Truncated},
        {"stalled", services::ConfigMode::Delay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture f;
        f.services.SetConfigMode(c.mode, 503, 1500);  // a stall longer than the 1 s time-out
        f.Start(f.services.ConfigUrl());
        ASSERT_TRUE(f.StepUntil([&] { return f.Count("loaded") > 0; }));
        EXPECT_EQ(f.events.front().substr(0, 12), "loaded Local");
        EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
        const std::uint64_t builtInFrame = f.world.Clock().frameCount;
        // Keeps the server broken for over 25 more frames, about 2.5 s of game time, to show that
        // no remote event is raised meanwhile.
        f.StepUntil([&] { return f.world.Clock().frameCount > builtInFrame + 25; });
        EXPECT_EQ(f.Count("remote"), 0);
        // Only the server changes here. Start() is not called again, so the remote copy can arrive
        // only through the manager's own repeated attempts.
        f.services.SetConfigMode(services::ConfigMode::Normal);
        ASSERT_TRUE(f.StepUntil([&] { return f.Count("remote") > 0; }));
        EXPECT_EQ(f.events.back().substr(0, 13), "remote Remote");
        const GameConfig* remote = GameConfigHelper::GetRemoteConfig<GameConfig>();
        ASSERT_NE(remote, nullptr);
        EXPECT_EQ(remote->userLabel, "Remote");
        EXPECT_EQ(f.Count("loaded"), 1) << "loaded is raised once";
    }
}

TEST(ConfigManagerTest, NothingAnywhereRaisesFailedEveryFiveSeconds)
{
    // Without the built-in copy there is nothing to fall back on, so "failed" is the only outcome
    // left.
    Fixture f(false);
    f.services.SetConfigMode(services::ConfigMode::Fail, 500);
    f.Start(f.services.ConfigUrl());
    // The first failure cannot come before time 0, so a second one 5 s later puts the clock at 5.0
    // or beyond.
    ASSERT_TRUE(f.StepUntil([&] { return f.Count("failed") >= 2; }));
    EXPECT_EQ(f.Count("loaded"), 0);
    EXPECT_TRUE(f.log.HasError({"load config fail!"}));
    // Two failures are at least 5 s of game time (50 frames) apart.
    EXPECT_GE(f.world.Clock().time, 5.0);
}
