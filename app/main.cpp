// The game: opens its window (or runs headless), loads the first scene and runs the frame loop
// until the player closes the window.

#include "app/AppOptions.h"
#include "app/GameScenes.h"
#include "app/LaunchScene.h"

#include "ads/AdAdapterRegistry.h"
#include "ads/AdManager.h"
#include "ads/AdSources.h"
#include "analytics/AnalyticsStartup.h"
#include "game/core/Ball.h"

#include "framework/net/GameHttp.h"
#include "platform/java/JavaMessageReceiver.h"
#include "platform/java/desktop/DesktopJavaClasses.h"

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/draw/SceneRenderer.h"
#include "engine/files/DataFolder.h"
#include "engine/input/Input.h"
#include "engine/loop/GameLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/World.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sets up the services from the longest-lived to the shortest, runs the loop, then takes them down
// in turn. Returns the process's exit status: 0 for success, 1 for a failure.
int Run(const AppOptions& options)
{
    engine::Culture::UseClassicForProcess();
    // The override has to be in place before Path is read, because the log and the preferences
    // both go into that folder.
    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    const std::filesystem::path dataFolder = engine::DataFolder::Path();
    // A log file that cannot be opened is not fatal; the game goes on with standard error.
    if (!engine::Log::SetFile(dataFolder / "logs" / "bubbles.log")) engine::LogWarning("logging to standard error only");
    engine::LogInfo("data folder: ", dataFolder.string());

    // Declared outside the inner block so that it outlives the world and can be saved after the
    // world has gone.
    engine::Preferences preferences(dataFolder / "preferences.db");
    engine::Prefs::Use(&preferences);

    std::unique_ptr<engine::Renderer> renderer =
        options.headless ? engine::CreateOffscreenRenderer() : engine::CreateWindowRenderer("Bubbles");
    if (!renderer) {
        std::fprintf(stderr, "bubbles: cannot open %s (see the log)\n", options.headless ? "the offscreen renderer" : "a window");
        return 1;
    }

    // Kept outside the block so that a failed screenshot is remembered while the shutdown below
    // still runs in full.
    int status = 0;
    {
        platform::java::desktop::RegisterDesktopJavaClasses();
        engine::World world;
        // The playfield's walls, cells and balls collide through it; it goes before the world.
        const std::unique_ptr<engine::PhysicsWorld> physics = engine::PhysicsWorld::Attach(world);
        engine::Input input;
        engine::HttpClient http;
        http.Attach(world);
        // GameHttp is given the address of a local, so it has to be cleared before this block
        // ends.
        framework::GameHttp::Use(&http);
        engine::SceneRenderer sceneRenderer(world, *renderer);
        engine::GameLoop loop(world, input);
        platform::java::JavaMessageReceiver::Attach(world);
        // The scenes must be registered before LoadScene asks for one by name.
        RegisterGameScenes(world, renderer.get());
        VeskGames::Tracking::AnalyticsStartup::BeforeFirstScene();
        Ball::pointerSource = {.input = &input};  // the mouse shoots; no UI sits over the playfield yet
        VeskGames::ad::RegisterAdSources(VeskGames::ad::AdAdapterRegistry::Default());
        VeskGames::ad::AdManager::InstallStartupHook();
        // The order around this call counts: the ad sources, the ad manager's start-up hook and
        // the first analytics step come before the scene, the second analytics step after it.
        world.LoadScene(LaunchSceneName);
        VeskGames::Tracking::AnalyticsStartup::AfterFirstScene();

        if (options.headless) {
            // Runs the number of frames asked for and then returns, so the screenshot shows the
            // state after the last of them.
            loop.RunHeadless({.frames = options.frames});
            if (!options.screenshot.empty()) {
                if (renderer->SaveScreenshot(options.screenshot)) {
                    engine::LogInfo("screenshot written to ", options.screenshot.string());
                } else {
                    status = 1;
                }
            }
        } else {
            loop.RunRealTime();
        }
        // Analytics stops first, while the world and the HTTP client are both still there.
        VeskGames::Tracking::AnalyticsStartup::Shutdown();
        world.Quit();
        // This and the next line drop the pointers to input and http while those objects still
        // exist.
        Ball::pointerSource = {};
        framework::GameHttp::Use(nullptr);
    }
    // A failed save turns success into 1 but leaves an earlier failure as it was.
    if (!preferences.Save()) status = status == 0 ? 1 : status;
    engine::Prefs::Use(nullptr);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const std::optional<AppOptions> options = AppOptions::Parse(arguments, error);
    // A bad command line exits with 2, which tells it apart from the 1 of a game that failed to
    // run. Asking for help counts as success and prints to standard output.
    if (!options) {
        std::fprintf(stderr, "bubbles: %s\n%s", error.c_str(), AppOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    try {
        return Run(*options);
    } catch (const std::exception& failure) {  // the last resort: say what went wrong, then stop
        engine::LogError("the game stopped: ", failure.what());
        return 1;
    }
}
