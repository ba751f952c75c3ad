/*
 * Runs the update check against a local HTTP server and judges it by its log lines. Each case
 * writes an app configuration with version 1.9, serves one reply and starts the check as a task in
 * a new world. The world is stepped by hand until the task ends, because both the task and the
 * HTTP client advance with it. The resource root, the configuration and the HTTP client in use are
 * shared state, so each case sets them up and puts them back.
 */
#include "framework/platform/AppUpdatePlugin.h"

#include "framework/config/AppConfig.h"
#include "framework/net/GameHttp.h"

#include "engine/net/HttpClient.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

TEST(AppUpdateCheckTest, OffersOnlyANewerVersion)
{
    struct Case {
        const char* label;
        int status;
        const char* body;
        const char* expectedLog;
    };
    // Version parts are compared as whole numbers: 1.10 is newer than 1.9 because 10 is greater
    // than 9, although as a decimal it would be smaller. A null expected log means that no update
    // may be announced, as with an equal version or with updates switched off.
    const Case cases[] = {
        {"newer", 200, R"({"updateOn": true, "newVersion": "1.10", "updateTitle": "New"})", "found update: oldVersion:1.9, newVersion:1.10"},
        {"same", 200, R"({"updateOn": true, "newVersion": "1.9"})", nullptr},
        {"switched off", 200, R"({"updateOn": false, "newVersion": "9.0"})", nullptr},
        {"server error", 500, "oops", "fetch update url fail:HTTP status 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::LogCapture log;
        platform::DeviceProfile profile;
        testing_support::JavaBridgeSandbox bridge(profile);
        testing_support::TempFolder resources;
        std::filesystem::create_directories(resources / "Configs");
        std::ofstream(resources / "Configs" / "AppConfig.json") << R"({"version": "1.9"})";
        engine::Resources::SetRoot(resources.Path());
        // Drops a configuration loaded earlier, so that the version is read from the folder just
        // set as root.
        VeskGames::BuildTools::Config::AppConfig::Reset();

        testing_support::TestHttpServer server;
        ASSERT_TRUE(server.IsRunning());
        // The handler refers to the case by reference, which holds because the server ends with
        // this pass of the loop.
        server.Handle("/update", [&](const testing_support::TestRequest&) {
            return testing_support::TestReply{.status = c.status, .body = c.body, .contentType = "application/json"};
        });
        {
            engine::World world;
            engine::HttpClient http;
            http.Attach(world);
            framework::GameHttp::Use(&http);
            auto* plugin = VeskGames::Utils::AppUpdatePlugin::GetInstance();
            ASSERT_NE(plugin, nullptr);
            engine::TaskId check = plugin->StartTask(plugin->CheckIosUpdate(server.BaseUrl() + "/update"));
            // The reply arrives in real time, so the loop sleeps briefly between steps and gives
            // up after five seconds instead of hanging the test run.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (world.Tasks().IsRunning(check) && std::chrono::steady_clock::now() < deadline) {
                world.Step(0.02);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Tells a finished check from one that ran into the deadline.
            EXPECT_FALSE(world.Tasks().IsRunning(check));
            // The client is a local of this block, so the shared pointer to it is cleared before
            // it is destroyed.
            framework::GameHttp::Use(nullptr);
        }
        // The address is logged in every case, including the one where the server fails.
        EXPECT_TRUE(log.Contains("update url:" + server.BaseUrl() + "/update"));
        if (c.expectedLog) EXPECT_TRUE(log.Contains(c.expectedLog));
        else EXPECT_FALSE(log.Contains("found update"));
        // The temporary folder goes away at the end of the pass, so neither the root nor the
        // loaded configuration may still depend on it.
        engine::Resources::SetRoot({});
        VeskGames::BuildTools::Config::AppConfig::Reset();
    }
}
