/*
 * Runs the services server inside the test process and talks to it over HTTP. Some tests change
 * how configuration requests are answered, either through the control endpoint or directly with
 * SetConfigMode, and then watch the status a client gets. The others deal with the server's life:
 * stopping before it runs, binding a port already taken, and stopping while an answer is still
 * being held back.
 */
#include "services/ServicesServer.h"

#include "services/ConfigService.h"

#include "engine/net/HttpClient.h"

#include "tests/support/LocalServices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using services::ConfigMode;

// Members are destroyed in reverse order: the client goes first, then the server, and the log
// capture last, so it is in place for the server's whole life.
struct Fixture {
    testing_support::LogCapture log;
    testing_support::LocalServices services;
    engine::HttpClient client;

    engine::HttpResponse Control(const std::string& body)
    {
        return client.SendBlocking({
            .method = engine::HttpMethod::Post,
            .url = services.BaseUrl() + services::ConfigService::ControlPath,
            .headers = {{"Content-Type", "application/json"}},
            .body = body,
            .timeoutSeconds = 5,
        });
    }
    int ConfigStatus() { return client.SendBlocking({.url = services.ConfigUrl(), .timeoutSeconds = 5}).status; }
};

} // namespace

TEST(ServicesServerTest, ControlEndpointSwitchesTheConfigurationMode)
{
    Fixture f;
    ASSERT_TRUE(f.services.IsRunning());
    const engine::HttpResponse failing = f.Control(R"({"mode":"fail","status":503})");
    EXPECT_EQ(failing.status, 200);
    // The reply states the whole setting in force, including a delayMs of 3000 that the request
    // did not name.
    EXPECT_EQ(failing.body, R"({"mode":"fail","status":503,"delayMs":3000})");
    EXPECT_EQ(f.ConfigStatus(), 503);

    EXPECT_EQ(f.Control(R"({"mode":"normal"})").status, 200);
    EXPECT_EQ(f.ConfigStatus(), 200);
}

TEST(ServicesServerTest, RefusedControlLeavesTheModeAsItWas)
{
    Fixture f;
    ASSERT_TRUE(f.services.IsRunning());
    // Starting from 500 makes a wrong reset visible: had the refused request put the mode back to
    // normal, the last check would see 200.
    f.services.SetConfigMode(ConfigMode::Fail, 500);
    const engine::HttpResponse refused = f.Control(R"({"mode":"flaky"})");
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused.body.find("mode"), std::string::npos);
    EXPECT_EQ(f.ConfigStatus(), 500);
}

TEST(ServicesServerTest, UnknownPathsAndMethodsAreNotFound)
{
    Fixture f;
    ASSERT_TRUE(f.services.IsRunning());
    EXPECT_EQ(f.client.SendBlocking({.url = f.services.BaseUrl() + "/nothing/here"}).status, 404);
    // Control posts to this same path successfully; here no method is given, and the client's
    // default one must find nothing.
    EXPECT_EQ(f.client.SendBlocking({.url = f.services.BaseUrl() + services::ConfigService::ControlPath}).status, 404);
}

TEST(ServicesServerTest, StopBeforeRunMakesRunReturnAtOnce)
{
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    services::ServicesServer server({.dataFolder = folder.Path()});
    ASSERT_TRUE(server.Bind());
    EXPECT_GT(server.Port(), 0);
    // The stop has to be remembered until Run is called, otherwise Run would keep serving and the
    // test would hang.
    server.Stop();
    EXPECT_TRUE(server.Run());
}

TEST(ServicesServerTest, BindFailsOnAPortInUse)
{
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    services::ServicesServer first({.dataFolder = folder.Path()});
    ASSERT_TRUE(first.Bind());
    // Takes the port the first server really got, while that server is still alive and holding it.
    services::ServicesServer second({.dataFolder = folder.Path(), .port = first.Port()});
    EXPECT_FALSE(second.Bind());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot listen"));
}

TEST(ServicesServerTest, StoppingEndsADelayedAnswerAtOnce)
{
    testing_support::LogCapture log;
    engine::HttpClient client;
    auto services = std::make_unique<testing_support::LocalServices>();
    ASSERT_TRUE(services->IsRunning());
    // The delay of 60000 ms outlasts the client's 30 second timeout, so a quick answer can only
    // come from the stop. The final 503 also differs from the 500 passed here.
    services->SetConfigMode(ConfigMode::Delay, 500, 60000);
    const auto operation = client.Send({.url = services->ConfigUrl(), .timeoutSeconds = 30});
    // One deadline of five seconds covers both polling loops. The first waits for the log line
    // proving the server is already holding the answer; stopping earlier would not test an
    // interrupted delay.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!log.Contains("answering in 60000 ms") && std::chrono::steady_clock::now() < deadline) client.Poll();
    ASSERT_TRUE(log.Contains("answering in 60000 ms"));

    // Taken before the reset, so the time the server needs to shut down counts towards the limit
    // too.
    const auto started = std::chrono::steady_clock::now();
    services.reset();
    while (!operation->IsDone() && std::chrono::steady_clock::now() < deadline) client.Poll();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 3.0);
    EXPECT_EQ(operation->Response().status, 503) << operation->Response().error;
}
