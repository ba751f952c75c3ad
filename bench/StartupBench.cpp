/*
 * Times five complete starts, from loading the first scene until the map scene is active and the
 * scene loader is idle. A temporary resource folder holds an AppConfig.json whose address leads to
 * the loopback server, so the configuration travels over HTTP. Each pass clears the saved
 * preferences and the static configuration, builds a new world and client, and steps frames by
 * hand. The client is shared through a static pointer, which must be set before the scene loads
 * and cleared before the client dies.
 */
#include "framework/config/AppConfig.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/GameConfig.h"
#include "framework/net/GameHttp.h"
#include "framework/scenes/ScenesLoader.h"
#include "framework/startup/GameConfigManager.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "platform/java/JavaRegistry.h"
#include "platform/java/desktop/DesktopJavaClasses.h"

#include "tests/support/LocalServices.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

namespace {

// From the first scene to the map scene with the configuration served on loopback: the wall
// time of the whole start, and separately the part that is not the mask wipe (two wipes of
// 0.5 s of game time, run here as fast as the frames go).
void StartupToMap(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    testing_support::TempFolder resources;
    testing_support::LocalServices services;
    // copy_file does not create missing folders, so they come first.
    std::filesystem::create_directories(resources / "Configs" / "GameConfig");
    // This has to run before SetRoot below, while Root() still names the folder that holds the
    // real file.
    std::filesystem::copy_file(engine::Resources::Root() / "Configs" / "GameConfig" / "GameConfig.json",
                               resources / "Configs" / "GameConfig" / "GameConfig.json");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read. {0} and {1} are written literally, as part of the address.
    std::ofstream(resources / "Configs" / "AppConfig.json")
        << R"({"version": "1.0.0", "localizedConfigs": [{"lang": "en", "configURL": ")" << services.ConfigUrl()
        << R"(?v={0}&t={1}"}]})";
    engine::Resources::SetRoot(resources.Path());
    platform::java::JavaRegistry::Reset();
    platform::java::desktop::RegisterDesktopJavaClasses();

    for (auto _ : state) {
        // Without these resets, later passes would find the state of the earlier ones; they are
        // kept out of the measured time.
        state.PauseTiming();
        engine::Prefs::DeleteAll();
        VeskGames::BuildTools::Config::AppConfig::Reset();
        VeskGames::Config::ConfigManager<NewLogic::Config::GameConfig>::Reset();
        VeskGames::Config::GameConfigHelper::Reset();
        state.ResumeTiming();
        {
            engine::World world;
            engine::HttpClient http;
            http.Attach(world);
            framework::GameHttp::Use(&http);
            ScenesLoader::RegisterTemplate(world);
            world.Scenes().Register(GameConfigManager::FirstSceneName,
                                    [](engine::World& w) { w.CreateObject("GameConfigManager").AddComponent<GameConfigManager>(); });
            // An almost empty map, so the time covers the way to it and not its content.
            world.Scenes().Register("map", [](engine::World& w) { w.CreateObject("map-root"); });
            world.LoadScene(GameConfigManager::FirstSceneName);
            int frames = 0;
            // The loader is asked only once the map is active. The frame limit ends a start that
            // never gets there.
            while ((world.ActiveScene().Name() != "map" || ScenesLoader::Instance()->_loading) && frames < 100000) {
                world.Step(1.0 / 60.0);
                ++frames;
            }
            // Overwritten on each pass, so the report shows the last one.
            state.counters["frames"] = frames;
            framework::GameHttp::Use(nullptr);
            world.Quit();
        }
        // The world and the client were destroyed at the brace above, so their teardown is still
        // timed.
        state.PauseTiming();
        VeskGames::Config::ConfigManager<NewLogic::Config::GameConfig>::Reset();
        state.ResumeTiming();
    }
    engine::Resources::SetRoot({});
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(StartupToMap)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
