/*
 * Starts the game from its first scene against a local configuration service and follows what the
 * manager does with the built-in and the remote copy. The service fails at first, so the built-in
 * copy, labelled Local, opens the map; a test that wants the remote one, labelled Remote, switches
 * the service to normal later. Much of the state is global (preferences, resource root,
 * configuration caches, HTTP client), so StartUp sets it before the first scene loads and undoes
 * it at the end.
 */
#include "framework/startup/GameConfigManager.h"

#include "framework/config/AppConfig.h"
#include "framework/config/ConfigManager.h"
#include "framework/events/TrackEventHook.h"
#include "framework/events/VeskBroadcastEvent.h"
#include "framework/net/GameHttp.h"
#include "framework/scenes/ScenesLoader.h"
#include "framework/startup/AdInitialization.h"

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
#include <thread>

using NewLogic::Config::GameConfig;

namespace {

// The first scene with the manager, the map and a level scene, the configuration served by the
// local services (failing at first), the built-in copy in a resource folder of the test's own.
struct StartUp {
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;
    testing_support::TempFolder resources;
    testing_support::LocalServices services;
    engine::World world;
    // Declared after the world it attaches to, so it is destroyed before that world.
    engine::HttpClient http;

    StartUp()
    {
        engine::Prefs::Use(nullptr);
        // Clears what an earlier test stored, such as the first-start date and the new-user count,
        // which would change the results here.
        engine::Prefs::DeleteAll();
        std::filesystem::create_directories(resources / "Configs" / "GameConfig");
        std::ofstream(resources / "Configs" / "GameConfig" / "GameConfig.json") << R"({"configs": [{"userLabel": "Local"}]})";
        // The address comes from the running service, so this file has to be written at run time.
        std::ofstream(resources / "Configs" / "AppConfig.json")
            << R"({"configRequestTimeout": 1, "localizedConfigs": [{"lang": "en", "configURL": ")" << services.ConfigUrl() << R"("}]})";
        engine::Resources::SetRoot(resources.Path());
        // The cached configurations are dropped after the resource root has moved, so that the
        // next read finds the files written above.
        VeskGames::BuildTools::Config::AppConfig::Reset();
        VeskGames::Config::ConfigManager<GameConfig>::Reset();
        VeskGames::Config::GameConfigHelper::Reset();
        services.SetConfigDocument(R"({"configs": [{"userLabel": "Remote"}]})");
        // Must be set before the scene loads: with a working service the remote copy could win the
        // race and start the game.
        services.SetConfigMode(services::ConfigMode::Fail, 503);
        http.Attach(world);
        framework::GameHttp::Use(&http);
        ScenesLoader::RegisterTemplate(world);
        world.Scenes().Register(GameConfigManager::FirstSceneName,
                                [](engine::World& w) { w.CreateObject("GameConfigManager").AddComponent<GameConfigManager>(); });
        world.Scenes().Register("map", [](engine::World& w) { w.CreateObject("map-root"); });
        world.Scenes().Register("game", [](engine::World& w) { w.CreateObject("game-root"); });
        // Comes last because the manager in this scene relies on the client, the configuration
        // files and the scene loader prepared above.
        world.LoadScene(GameConfigManager::FirstSceneName);
    }
    ~StartUp()
    {
        // The managers go first, and the step completes their removal, so none is left running
        // while the globals beneath it are reset.
        for (auto* manager : world.FindObjectsOfType<GameConfigManager>(true)) world.Destroy(&manager->Object());
        world.Step(0.02);
        VeskGames::Config::ConfigManager<GameConfig>::Reset();
        VeskGames::Config::GameConfigHelper::Reset();
        // Withdraws the global pointer before the http member it points to is destroyed.
        framework::GameHttp::Use(nullptr);
        engine::Resources::SetRoot({});
        VeskGames::BuildTools::Config::AppConfig::Reset();
        engine::Prefs::DeleteAll();
    }
    // Steps the world until done() holds, or gives up and returns false after 10 s of real time.
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // step.
    bool StepUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Step(0.02);
            // The service answers in real time while the world runs on simulated time; the short
            // sleep gives the answer a chance to arrive between steps.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
};

} // namespace

// A remote copy that arrives while a level is open must be stored without reopening the map over
// it.
TEST(GameConfigManagerTest, ALateRemoteCopyNeverThrowsAwayALevel)
{
    StartUp s;
    ASSERT_TRUE(s.services.IsRunning());
    // The built-in copy starts the game: the map opens behind the wipe.
    ASSERT_TRUE(s.StepUntil([&] { return s.world.ActiveScene().Name() == "map" && !ScenesLoader::Instance()->_loading; }));
    GameConfigManager* manager = GameConfigManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->gameConfigManagerLoadDone);
    EXPECT_FALSE(VeskGames::Config::GameConfigHelper::IsRemoteConfigLoaded());

    // The player opens a level; then the remote copy arrives.
    ScenesLoader::Instance()->OpenScene("game");
    ASSERT_TRUE(s.StepUntil([&] { return s.world.ActiveScene().Name() == "game" && !ScenesLoader::Instance()->_loading; }));
    // The test sends no request of its own, so the wait below also shows that the manager side
    // keeps trying after failures.
    s.services.SetConfigMode(services::ConfigMode::Normal);
    ASSERT_TRUE(s.StepUntil([] { return VeskGames::Config::GameConfigHelper::IsRemoteConfigLoaded(); }));
    // 60 steps are 1.2 s of game time, room for a mistaken switch to the map to show itself.
    for (int i = 0; i < 60; ++i) s.world.Step(0.02);
    EXPECT_EQ(s.world.ActiveScene().Name(), "game") << "the level stays";
    EXPECT_EQ(VeskGames::Config::ConfigManager<GameConfig>::Instance().GetConfig().userLabel, "Remote");
}

TEST(GameConfigManagerTest, OrganicFlagAndFirstStartDays)
{
    StartUp s;
    // One step is enough for the first scene to come up and the manager to exist.
    s.world.Step(0.02);
    GameConfigManager* manager = GameConfigManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->isUnOrganic());
    manager->setIsUnOrganic(true);
    EXPECT_EQ(engine::Prefs::GetInt("isUnOrganic"), 1);
    EXPECT_TRUE(manager->isUnOrganic());
    // The first call finds no stored date, so it writes the present one and counts 0 days.
    EXPECT_EQ(manager->GetTimeInterval(), 0);
    EXPECT_TRUE(engine::Prefs::HasKey("Player_First_Time"));
    // 3 * 86400000 ms is 259200000 ms, exactly three days. The moments that pass before the check
    // only add to the age, so the count of whole days stays 3.
    const engine::DateTime threeDaysAgo = engine::DateTime::Now().AddMillis(-3 * 86400000LL);
    engine::Prefs::SetString("Player_First_Time", threeDaysAgo.ToString());
    EXPECT_EQ(manager->GetTimeInterval(), 3);
    engine::Prefs::SetString("Player_First_Time", "not a date");
    EXPECT_EQ(manager->GetTimeInterval(), 0) << "an unreadable date starts the count again";
}

// The listener is declared after StartUp and so is destroyed before it, which removes its
// callbacks while the world still exists.
TEST(GameConfigManagerTest, StartingAnnouncesTheLoginAndTheNewUserEventGoesOncePerInstallation)
{
    StartUp s;
    // The analytics layer's side of both seams, undone whatever the test's outcome.
    struct Listener {
        std::vector<std::string> events;
        std::vector<std::string> broadcasts;
        std::unique_ptr<vesk::uiframework::IRelease> subscription;
        Listener()
        {
            // The callback captures this, so the hook must be cleared before the listener goes
            // away.
            VeskGames::Tracking::TrackEventHook::Set(
                [this](const std::string& name, const VeskGames::Tracking::TrackEventHook::Parameters* parameters) {
                    // The suffix records whether parameters were passed; the bare name expected
                    // below means the pointer was null.
                    events.push_back(name + (parameters ? " with parameters" : ""));
                });
            subscription = VeskBroadcastEvent::VKLoginEvent.Subscribe([this] { broadcasts.push_back("VKLoginEvent"); });
        }
        ~Listener()
        {
            subscription->Release();
            VeskGames::Tracking::TrackEventHook::Clear();
        }
    } listener;

    ASSERT_TRUE(s.StepUntil([&] { return s.world.ActiveScene().Name() == "map" && !ScenesLoader::Instance()->_loading; }));
    EXPECT_EQ(listener.broadcasts, std::vector<std::string>{"VKLoginEvent"}) << "the built-in copy started the game";

    GameConfigManager* manager = GameConfigManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->SendNewUserLogin();
    // The second call sends nothing. The count kept in the preferences stands at 1, and being
    // stored there it can outlast a single run.
    manager->SendNewUserLogin();
    EXPECT_EQ(listener.events, std::vector<std::string>{"NewUserLogin"});
    EXPECT_EQ(engine::Prefs::GetInt(GameConfigManager::NewUserLoginCountKey), 1);
}

TEST(GameConfigManagerTest, TheFirstLoadedConfigurationStartsTheAdLayerOnce)
{
    StartUp s;
    // The ad layer's side of the seam, undone whatever the test's outcome.
    struct AdLayer {
        std::vector<std::string> starts;
        AdLayer()
        {
            AdInitialization::Set([this](const std::optional<std::vector<VeskGames::Config::AdConfig>>& adConfigs,
                                         VeskGames::Config::IGameConfig& config) {
                // Notes the label of the configuration in use and whether the optional list was
                // filled, so one string shows both which copy started the ads and with what.
                starts.push_back(config.getUserLabel() + (adConfigs ? " with ad sources" : " without ad sources"));
            });
        }
        ~AdLayer() { AdInitialization::Clear(); }
    } ads;

    ASSERT_TRUE(s.StepUntil([&] { return s.world.ActiveScene().Name() == "map" && !ScenesLoader::Instance()->_loading; }));
    s.services.SetConfigMode(services::ConfigMode::Normal);
    ASSERT_TRUE(s.StepUntil([] { return VeskGames::Config::GameConfigHelper::IsRemoteConfigLoaded(); }));
    // Gives the manager a step to act on the remote copy; without it, a second start might be
    // missed.
    s.world.Step(0.02);
    // The remote copy applied later runs the start steps again, but not the ad layer's start.
    EXPECT_EQ(ads.starts, std::vector<std::string>{"Local without ad sources"});
}
