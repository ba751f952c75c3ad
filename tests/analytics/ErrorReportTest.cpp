/*
 * Drives error reporting from a logged error to the HTTP body that a loopback server receives,
 * then tests the HTTP request class by itself. The fixture installs a configuration, a server
 * address and a hand-moved clock before it starts reporting. Tests log errors, move the clock, and
 * shut reporting down so that queued posts have landed before the bodies are compared. The
 * server's handler and the waiting test share the list of bodies under a mutex.
 */
#include "analytics/ErrorReport.h"

#include "analytics/HTTPRequest.h"
#include "framework/config/DefaultGameConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "services/ErrorReportService.h"
#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LocalServices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestHttpServer.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using VeskGames::Net::ErrorReport;
using VeskGames::Net::HTTPRequest;
using VeskGames::Net::HTTPResponse;

// A loopback error-report server that keeps every body it gets.
class ReportServer {
public:
    ReportServer()
    {
        server.Handle(ErrorReport::Path, [this](const testing_support::TestRequest& request) {
            // Runs before the mutex is taken, so a request held here does not block Await from
            // reading the bodies already stored.
            if (gate) gate();
            const std::lock_guard lock(mutex);
            bodies.push_back(request.body);
            arrived.notify_all();
            return testing_support::TestReply{};
        });
    }
    // Waits (a little) for `count` reports.
    std::vector<std::string> Await(std::size_t count)
    {
        std::unique_lock lock(mutex);
        // The result of the wait is ignored: after five seconds the caller gets whatever has come,
        // fewer or more than `count`, and has to check the size itself.
        arrived.wait_for(lock, std::chrono::seconds(5), [&] { return bodies.size() >= count; });
        return bodies;
    }
    std::string BaseUrl() const { return server.BaseUrl(); }

    std::function<void()> gate;  // runs before each answer (to hold the worker)

private:
    testing_support::TestHttpServer server;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> bodies;
};

class ErrorReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        config.openErrorReport = true;
        VeskGames::Config::GameConfigHelper::SetGameConfig(&config);
        ErrorReport::SetServerUrl(server.BaseUrl());
        // The clock reads `now`, in seconds, so a test moves time by adding to it: 0.05 is 50 ms.
        // The lambda holds `this`, which is why TearDown takes it out again before the fixture is
        // destroyed.
        ErrorReport::SetClock([this] { return now; });
        ErrorReport::OnStartupAfterFirstScene();
    }
    void TearDown() override
    {
        // Comes first, so that posts under way are finished before the clock and the configuration
        // pointer are taken from them.
        ErrorReport::Shutdown();
        ErrorReport::SetClock(nullptr);
        VeskGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    }

    // The condition line of each report received.
    std::vector<std::string> Conditions(std::size_t expected)
    {
        ErrorReport::Shutdown();  // waits for the posts under way
        std::vector<std::string> conditions;
        for (const std::string& body : server.Await(expected)) {
            // The condition is the text between the two markers. 16 is the length of
            // "\nErrorCondition:", line feed and colon included, so both the start and the length
            // are shifted by it. The body must hold both markers.
            const std::size_t from = body.find("\nErrorCondition:");
            const std::size_t to = body.find("\nErrorStackTrace");
            conditions.push_back(body.substr(from + 16, to - from - 16));
        }
        return conditions;
    }

    static platform::DeviceProfile Device()
    {
        platform::DeviceProfile profile = testing_support::SampleDeviceProfile();
        profile.metaData["VKShow"] = "1";  // the build's log switch on, or errors would not be logged at all
        return profile;
    }

    // Members are destroyed in reverse order, so the bridge outlives the log capture and the
    // server.
    testing_support::JavaBridgeSandbox bridge{Device()};
    testing_support::LogCapture log;
    ReportServer server;
    VeskGames::Config::DefaultGameConfig config;
    double now = 100;
};

TEST_F(ErrorReportTest, AnErrorIsPostedFramedWithTheDeviceHeaderAndLoggedMasked)
{
    engine::LogError("texture missing: Game/Ball");
    ErrorReport::Shutdown();
    const std::vector<std::string> bodies = server.Await(1);
    ASSERT_EQ(bodies.size(), 1u);
    const std::string& body = bodies[0];
    ASSERT_GE(body.size(), 4u);
    // A report this short has the short frame, which is the text followed by four zeros; cutting
    // them off leaves the plain report.
    EXPECT_EQ(body.substr(body.size() - 4), std::string(4, '\0'));
    const std::string report = body.substr(0, body.size() - 4);
    EXPECT_EQ(report.rfind("APPIdentifier:", 0), 0u);
    // The device number goes out in full in the posted body, while the log line checked below must
    // not show it.
    EXPECT_NE(report.find("\nIMEI:861234567890123\nTime:"), std::string::npos);
    EXPECT_NE(report.find("\nErrorCondition:texture missing: Game/Ball\nErrorStackTrace\n"), std::string::npos);
    EXPECT_EQ(report.back(), '\n');

    // Without this flag the test would also pass when no such line was logged, since the loop
    // would then check nothing.
    bool logged = false;
    for (const std::string& line : log.Messages(engine::LogLevel::Info)) {
        if (line.rfind("错误日志汇报:", 0) != 0) continue;
        logged = true;
        EXPECT_EQ(line.find("861234567890123"), std::string::npos) << line;
        EXPECT_EQ(line.find("a1b2c3d4e5f60718"), std::string::npos) << line;
    }
    EXPECT_TRUE(logged);
}

// Conditions compares the full list, so an error that slips through fails the test just as a
// missing one does. The clock starts at 100: "first" goes at 100, "third" at 103.05, and what lies
// between is dropped for coming too soon or for being known.
TEST_F(ErrorReportTest, BurstsAndRepeatsAreThinnedAndOnlyEnabledErrorsGo)
{
    engine::LogWarning("a warning is never reported");
    engine::LogError("first");
    now += 0.05;
    engine::LogError("second, 50 ms later");       // dropped
    // The loop spans a full second in total, yet nothing is sent, because the gap is measured from
    // the previous error and not from the last one posted.
    for (int i = 0; i < 20; ++i) {
        now += 0.05;
        engine::LogError("repeating every 50 ms");  // each one moves the time on: never sent
    }
    now += 1;
    engine::LogError("first");                      // a second later, but known this run
    now += 1;
    engine::LogError("third");
    config.openErrorReport = false;
    now += 1;
    engine::LogError("while reports are off");
    config.openErrorReport = true;
    // The switch is on again here, so the absent configuration alone must hold the next error
    // back.
    VeskGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    now += 1;
    engine::LogError("before the remote configuration");
    EXPECT_EQ(Conditions(2), (std::vector<std::string>{"first", "third"}));
}

// Each message is different and 0.2 s after the one before, so neither the repeat check nor the
// burst check drops it. Whatever is lost is lost to the full queue, and kept plus dropped must
// come to 200.
TEST_F(ErrorReportTest, AStormOfErrorsKeepsTheWorkerQueueWithinItsBound)
{
    // The server holds each answer until released, so posts pile up behind the one worker.
    std::mutex held;
    // Locked before the first error is added, so that the first post is already stopped at the
    // gate.
    std::unique_lock hold(held);
    server.gate = [&] { const std::lock_guard wait(held); };
    for (int i = 0; i < 200; ++i) {
        now += 0.2;
        ErrorReport::AddError("storm " + std::to_string(i), "");
    }
    EXPECT_GT(ErrorReport::DroppedPosts(), 0u);
    // Has to come before Conditions, whose Shutdown waits for the posts and would otherwise wait
    // on a lock held by this same thread.
    hold.unlock();
    const std::size_t kept = Conditions(200 - ErrorReport::DroppedPosts()).size();
    // The one extra is the post the worker had already taken off the queue when it was held.
    EXPECT_LE(kept, ErrorReport::QueueBound + 1);
    EXPECT_EQ(kept + ErrorReport::DroppedPosts(), 200u);
}

// Start calls back before it returns, so `got` can be read on the next line. Each failure, whether
// in connecting or in what was asked for, arrives as a status code with an error text and not as a
// thrown exception.
TEST(HTTPRequestTest, FailuresCallBackWithTheExceptionCode)
{
    testing_support::LogCapture log;
    struct Case {
        const char* name;
        std::string url;
        std::string method;
        bool proxy;
    };
    const Case cases[] = {
        {"nobody listening", "http://127.0.0.1:1/QuorvelError", "post", false},
        {"a proxy asked for", "http://127.0.0.1:1/", "GET", true},
        {"unsupported method", "http://127.0.0.1:1/", "delete", false},
        {"not http", "file:///etc/passwd", "GET", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HTTPResponse got;
        HTTPRequest request(c.url, c.method, 500, [&](const HTTPResponse& response) { got = response; });
        if (c.proxy) request.SetProxy("http://127.0.0.1:3128");
        request.Start();
        EXPECT_EQ(got.statusCode, HTTPRequest::ERR_EXCEPTION);
        EXPECT_FALSE(got.error.empty());
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"Handle Http Callback, code:-1 content:"}));
}

// The method is given in lower case and arrives as "POST". A 201 with its body is handed on as it
// came.
TEST(HTTPRequestTest, PostsFormsAndBytesAndReturnsTheAnswer)
{
    testing_support::TestHttpServer server;
    std::string seen;
    server.Handle("/echo", [&](const testing_support::TestRequest& request) {
        seen = request.method + " " + request.body;
        return testing_support::TestReply{.status = 201, .body = "done"};
    });
    HTTPResponse got;
    HTTPRequest form(server.BaseUrl() + "/echo", "post", 2000, [&](const HTTPResponse& response) { got = response; });
    // The values contain the form's own separators. Encoded, "1=2" becomes 1%3D2 and " & " becomes
    // %20%26%20, so the plain & and = left in the body can only divide fields. The two Chinese
    // characters go as their six UTF-8 bytes.
    form.SetPostForm({{"name", "小明 & co"}, {"x", "1=2"}});
    form.Start();
    EXPECT_EQ(got.statusCode, 201);
    EXPECT_EQ(std::string(got.responseBytes.begin(), got.responseBytes.end()), "done");
    EXPECT_EQ(seen, "POST name=%E5%B0%8F%E6%98%8E%20%26%20co&x=1%3D2");
}

} // namespace

// Runs the same path against the local services, whose error server takes the frame apart itself
// and counts what it cannot read.
TEST(ErrorReportLocalServicesTest, AReportReachesTheLocalErrorServerWhole)
{
    testing_support::LogCapture log;
    platform::DeviceProfile profile = testing_support::SampleDeviceProfile();
    // Without this switch the error would not be logged, and so not reported either.
    profile.metaData["VKShow"] = "1";
    testing_support::JavaBridgeSandbox bridge{profile};
    testing_support::LocalServices local;
    ASSERT_TRUE(local.IsRunning());
    VeskGames::Config::DefaultGameConfig config;
    config.openErrorReport = true;
    VeskGames::Config::GameConfigHelper::SetGameConfig(&config);
    ErrorReport::SetServerUrl(local.BaseUrl());
    ErrorReport::OnStartupAfterFirstScene();
    engine::LogError("the level file is broken at line 7");
    // Ends the posts before the list is read, and before the pointer to the local `config` is
    // withdrawn.
    ErrorReport::Shutdown();
    VeskGames::Config::GameConfigHelper::SetGameConfig(nullptr);

    const std::vector<std::string> reports = local.ErrorReports().Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\nErrorCondition:the level file is broken at line 7\nErrorStackTrace\n"), std::string::npos);
    EXPECT_EQ(local.ErrorReports().Malformed(), 0);
}
