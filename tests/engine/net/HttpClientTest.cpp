/*
 * Exercises the HTTP client against servers on the loopback address. Send returns an operation at
 * once, and the client moves it forward as the World it is attached to is stepped; a task can wait
 * for it with WaitForRequest. SendBlocking needs no world and answers on the calling thread.
 * FrameLoop ties client, world and log together for most tests, and each test sets up its server's
 * handlers before sending. Failures come back in the response, as ok and an error text, not as
 * exceptions.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/HttpWaits.h"

#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include "tests/support/LocalServices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpOperation;
using engine::HttpRequestDef;
using engine::HttpResponse;
using engine::World;
using testing_support::LocalServices;
using testing_support::TestHttpServer;
using testing_support::TestReply;
using testing_support::TestRequest;

// This is the time the world is told has passed; nothing sleeps for it, so many frames fit in one
// real frame.
constexpr double Frame = 1.0 / 60.0;
constexpr const char* Document = R"({"configs":[{"userLabel":"UserA","labelRatio":100}]})";

// Empty on purpose: tasks are started on a component, and this one gives them an owner.
struct Host : engine::Component {};

// A world with the client attached, stepped frame by frame as fast as the machine goes.
struct FrameLoop {
    // Members are destroyed in reverse order, so the order here matters: the client goes before
    // the world it is attached to, and the log capture goes last and still catches what both
    // write. host refers into world and has to follow it.
    testing_support::LogCapture log;
    World world;
    Host& host = world.CreateObject("host").AddComponent<Host>();
    HttpClient client;

    explicit FrameLoop(engine::HttpClientSettings settings = {}) : client(std::move(settings)) { client.Attach(world); }

    // Steps until the operation is done (or 10 s of real time pass); returns the frame it
    // became done in, as seen by a late hook that runs after the client's.
    std::uint64_t StepUntilDone(const std::shared_ptr<HttpOperation>& operation)
    {
        // 0 stands for "not done yet" and is also what the caller gets when the deadline passes.
        std::uint64_t doneFrame = 0;
        // The constructor attached the client before this hook is added, so within a frame the
        // check comes after the client's work and sees the very frame of completion.
        const int hook = world.AddLateHook([&] {
            if (doneFrame == 0 && operation->IsDone()) doneFrame = engine::Time::FrameCount();
        });
        // The limit is in real time because the transfer is: frames run without pause and their
        // number says nothing about how long the server took.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (doneFrame == 0 && std::chrono::steady_clock::now() < deadline) world.Step(Frame);
        // The hook holds references to locals of this method and must not outlive the call.
        world.RemoveHook(hook);
        return doneFrame;
    }

    // Sends and steps to the end in one call. If the deadline passes first, the response is that
    // of an unfinished operation, and the caller's expectations fail on it.
    HttpResponse Run(HttpRequestDef def)
    {
        const auto operation = client.Send(std::move(def));
        StepUntilDone(operation);
        return operation->Response();
    }
};

// A loopback port on which nothing listens: a server's port, once the server has gone.
int FreePort()
{
    TestHttpServer server;
    return server.Port();
}

} // namespace

TEST(HttpClientTest, TaskAwaitingAGetResumesTheFrameAfterItCompletes)
{
    LocalServices services;
    ASSERT_TRUE(services.IsRunning());
    services.SetConfigDocument(Document);
    FrameLoop loop;

    std::shared_ptr<HttpOperation> operation;
    std::uint64_t resumedFrame = 0;
    // The coroutine reaches its captures through the lambda object, so that object has to live as
    // long as the task. Keeping it in a named variable does this; a temporary would be gone at the
    // first suspension.
    auto fetch = [&]() -> engine::Task {
        operation = loop.client.Send({.url = services.ConfigUrl() + "?v=1.0.0&t=1700000000000"});
        co_await engine::WaitForRequest(operation);
        resumedFrame = engine::Time::FrameCount();
    };
    loop.host.StartTask(fetch());
    // StartTask runs the body up to its first co_await before returning, so the operation is
    // already set here.
    ASSERT_NE(operation, nullptr);
    const std::uint64_t doneFrame = loop.StepUntilDone(operation);
    // The task is not resumed in the frame that completes the request, so it needs one more step.
    loop.world.Step(Frame);

    ASSERT_NE(doneFrame, 0u) << "the request never completed";
    // Exactly one frame later: if the request is done in frame 7, the task goes on in frame 8.
    EXPECT_EQ(resumedFrame, doneFrame + 1);
    const HttpResponse& response = operation->Response();
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, Document);
    EXPECT_EQ(response.Header("content-type"), "application/json; charset=utf-8");
    EXPECT_TRUE(response.error.empty());
    EXPECT_GT(response.seconds, 0.0);
    EXPECT_EQ(loop.client.PendingCount(), 0u);
}

TEST(HttpClientTest, PostSendsHeadersAndBodyAndReadsTheAnswersHeaders)
{
    TestHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    // The handler sends back what it received, joined by bars, so one comparison covers method,
    // headers and body. A missing header would show as "-".
    server.Handle("/echo", [](const TestRequest& request) {
        return TestReply{
            .status = 201,
            .body = request.method + "|" + request.Header("x-token").value_or("-") + "|"
                + request.Header("content-type").value_or("-") + "|" + request.body,
            .headers = {{"X-Reply", "yes"}},
        };
    });
    FrameLoop loop;

    const HttpResponse response = loop.Run({
        .method = HttpMethod::Post,
        .url = server.BaseUrl() + "/echo",
        .headers = {{"X-Token", "t-1"}, {"Content-Type", "application/json"}},
        .body = R"({"a":1})",
    });

    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, R"(POST|t-1|application/json|{"a":1})");
    // The server wrote X-Reply; the lookup ignores case, as header names do in HTTP.
    EXPECT_EQ(response.Header("X-REPLY"), "yes");
}

TEST(HttpClientTest, AnyStatusIsAnAnswer)
{
    struct Case {
        int status;
        bool isSuccess;
    };
    // ok says that an answer came, IsSuccess that its status was a good one. A 404 therefore has
    // ok true, an empty error and IsSuccess false.
    const Case cases[] = {{200, true}, {204, true}, {404, false}, {500, false}, {503, false}};
    TestHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    FrameLoop loop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string path = "/status/" + std::to_string(c.status);
        // The status is copied into the handler, which stays registered after this turn of the
        // loop.
        server.Handle(path, [status = c.status](const TestRequest&) { return TestReply{.status = status}; });
        const HttpResponse response = loop.Run({.url = server.BaseUrl() + path});
        EXPECT_TRUE(response.ok);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.IsSuccess(), c.isSuccess);
        EXPECT_TRUE(response.error.empty());
    }
}

TEST(HttpClientTest, RefusedConnectionIsNotAnAnswer)
{
    FrameLoop loop;
    const HttpResponse response = loop.Run({.url = "http://127.0.0.1:" + std::to_string(FreePort()) + "/x"});
    EXPECT_FALSE(response.ok);
    // No status line was ever received, so the status stays 0; the reason is in error, and a
    // warning is logged.
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
    EXPECT_TRUE(loop.log.Contains(engine::LogLevel::Warning, "failed"));
}

TEST(HttpClientTest, TimesOutAfterTheRequestsOrTheClientsSeconds)
{
    struct Case {
        const char* label;
        int requestTimeout;
        int clientDefault;
    };
    // A request time-out of 0 means the request has none of its own and the client's default
    // applies. Both cases should thus end after about 1 s: in the first the request's 1 wins over
    // the default of 30.
    const Case cases[] = {
        {"the request's own time-out", 1, 30},
        {"the client's default", 0, 1},
    };
    LocalServices services;
    ASSERT_TRUE(services.IsRunning());
    services.SetConfigMode(services::ConfigMode::Delay, 500, 5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FrameLoop loop({.defaultTimeoutSeconds = c.clientDefault});
        const HttpResponse response = loop.Run({.url = services.ConfigUrl(), .timeoutSeconds = c.requestTimeout});
        EXPECT_FALSE(response.ok);
        EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
        // The lower bound shows that the wait really took place, the upper one that the 30 s
        // default was not used; the space between allows for a slow machine.
        EXPECT_GE(response.seconds, 0.9);
        EXPECT_LT(response.seconds, 2.5);
    }
}

TEST(HttpClientTest, CancelEndsTheOperationAtOnceAndDropsTheTransfer)
{
    LocalServices services;
    ASSERT_TRUE(services.IsRunning());
    services.SetConfigMode(services::ConfigMode::Delay, 500, 5000);
    FrameLoop loop;
    const auto operation = loop.client.Send({.url = services.ConfigUrl()});
    bool resumed = false;
    auto waiter = [&]() -> engine::Task {
        co_await engine::WaitForRequest(operation);
        resumed = true;
    };
    loop.host.StartTask(waiter());
    // Two frames get the transfer under way and leave the task waiting, so the cancel below meets
    // a request in flight.
    loop.world.Step(Frame);
    loop.world.Step(Frame);
    ASSERT_FALSE(operation->IsDone());

    operation->Cancel();
    // Cancel finishes the operation by itself, with no step in between.
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->IsCancelled());
    EXPECT_FALSE(operation->Response().ok);
    EXPECT_EQ(operation->Response().error, "cancelled");
    // The waiting task still goes on only when the world steps, and this same step leaves the
    // client with nothing pending.
    loop.world.Step(Frame);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(loop.client.PendingCount(), 0u);
}

TEST(HttpClientTest, BodyLargerThanTheCapFails)
{
    struct Case {
        const char* label;
        std::size_t bytes;
        bool isChunked;
        bool ok;
    };
    // The cap itself is allowed: 1000 bytes pass and 1001 fail. A chunked reply announces no
    // length, so there the excess shows only while the body is arriving.
    const Case cases[] = {
        {"at the cap", 1000, false, true},
        {"over the cap, length announced", 1001, false, false},
        {"over the cap, length unknown", 5000, true, false},
    };
    TestHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    FrameLoop loop({.maxBodyBytes = 1000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The handler refers to c of this turn. That holds because Run finishes the request before
        // the loop moves on, and the next turn registers a new handler for the same path.
        server.Handle("/big", [&](const TestRequest&) {
            return TestReply{.body = std::string(c.bytes, 'x'), .isChunked = c.isChunked};
        });
        const HttpResponse response = loop.Run({.url = server.BaseUrl() + "/big"});
        EXPECT_EQ(response.ok, c.ok) << response.error;
        if (c.ok) {
            EXPECT_EQ(response.body.size(), c.bytes);
        } else {
            EXPECT_EQ(response.error, "response body larger than 1000 bytes");
            // What had arrived before the cap was hit is not handed out as if it were a body.
            EXPECT_TRUE(response.body.empty());
        }
    }
}

TEST(HttpClientTest, OnlyHttpAndHttpsAreEverOpened)
{
    // Besides other schemes the list has addresses with no scheme and an empty one; none of them
    // is completed to http by guesswork.
    const char* const urls[] = {
        "file:///etc/passwd", "ftp://127.0.0.1/etc/passwd", "gopher://127.0.0.1/", "dict://127.0.0.1/x",
        "127.0.0.1/config", "not a url", "",
    };
    FrameLoop loop;
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        const auto operation = loop.client.Send({.url = url});
        // No frame has been stepped yet, so the refusal has to come from Send itself.
        ASSERT_TRUE(operation->IsDone()) << "refused before anything is opened";
        EXPECT_FALSE(operation->Response().ok);
        EXPECT_TRUE(operation->Response().body.empty());
        EXPECT_NE(operation->Response().error.find("http and https"), std::string::npos);
    }
    EXPECT_EQ(loop.client.PendingCount(), 0u);
}

TEST(HttpClientTest, RedirectsStayOnHttpAndStopAfterFive)
{
    TestHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    server.Handle("/final", [](const TestRequest&) { return TestReply{.body = "arrived"}; });
    // The number in the path is the number of redirects still to follow: /hop5 leads over /hop4
    // and so on to /hop1 and then /final, five in all. /hop6 needs a sixth.
    for (int hop = 1; hop <= 6; ++hop) {
        const std::string next = hop == 1 ? "/final" : "/hop" + std::to_string(hop - 1);
        server.Handle("/hop" + std::to_string(hop), [next](const TestRequest&) {
            return TestReply{.status = 302, .headers = {{"Location", next}}};
        });
    }
    // The first URL is plain http here, so the check on the scheme must also hold for each
    // Location that is followed.
    server.Handle("/to-file", [](const TestRequest&) {
        return TestReply{.status = 302, .headers = {{"Location", "file:///etc/passwd"}}};
    });
    struct Case {
        const char* path;
        bool ok;
    };
    const Case cases[] = {{"/hop5", true}, {"/hop6", false}, {"/to-file", false}};
    FrameLoop loop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = loop.Run({.url = server.BaseUrl() + c.path});
        EXPECT_EQ(response.ok, c.ok) << response.error;
        EXPECT_EQ(response.body, c.ok ? "arrived" : "");
    }
}

TEST(HttpClientTest, HeaderThatCouldSplitTheRequestIsNeverSent)
{
    TestHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    server.Handle("/x", [](const TestRequest&) { return TestReply{.body = "sent"}; });
    FrameLoop loop;
    // Sent as it stands, the line break would end X-Id and start a header of its own. The request
    // is refused inside Send, as with a bad URL.
    const auto operation = loop.client.Send({
        .url = server.BaseUrl() + "/x",
        .headers = {{"X-Id", "1\r\nX-Injected: yes"}},
    });
    ASSERT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Response().ok);
    // A step gives the client its chance to send; the server's count then proves that nothing went
    // out.
    loop.world.Step(Frame);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST(HttpClientTest, LogNamesHostAndPathButNeverTheQuery)
{
    LocalServices services;
    ASSERT_TRUE(services.IsRunning());
    FrameLoop loop;
    // The query holds a marker that occurs nowhere else, so finding it in the log could only mean
    // that the URL was logged whole.
    const HttpResponse response = loop.Run({.url = services.ConfigUrl() + "?device=SECRET-DEVICE-ID&t=1"});
    ASSERT_TRUE(response.IsSuccess());
    EXPECT_TRUE(loop.log.Has(engine::LogLevel::Info, {"GET", "/config/GameConfig", "200", "bytes"}));
    EXPECT_FALSE(loop.log.Contains("SECRET-DEVICE-ID"));
}

TEST(HttpClientTest, ClosingTheClientEndsWhatIsInFlight)
{
    LocalServices services;
    ASSERT_TRUE(services.IsRunning());
    services.SetConfigMode(services::ConfigMode::Delay, 500, 5000);
    testing_support::LogCapture log;
    World world;
    // Declared outside the block so that it outlives the client; the shared pointer keeps the
    // response readable afterwards.
    std::shared_ptr<HttpOperation> operation;
    {
        HttpClient client;
        client.Attach(world);
        operation = client.Send({.url = services.ConfigUrl()});
        world.Step(Frame);
    }
    // The client's end must itself complete the operation, or a task waiting for it would hang
    // forever.
    ASSERT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Response().ok);
    EXPECT_EQ(operation->Response().error, "client closed");
    world.Step(Frame);  // the hook finds the client gone and removes itself
    world.Step(Frame);
}

TEST(HttpClientTest, WorldMayGoBeforeTheClient)
{
    // The world is destroyed in the inner block while the client is still attached. The client is
    // used once more and then destroyed, and must not reach for the world in either.
    testing_support::LogCapture log;
    HttpClient client;
    {
        World world;
        client.Attach(world);
        world.Step(Frame);
    }
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(HttpClientTest, SendBlockingWorksFromSeveralThreads)
{
    LocalServices services;
    ASSERT_TRUE(services.IsRunning());
    services.SetConfigDocument(Document);
    testing_support::LogCapture log;
    // Const and never attached to a world: SendBlocking depends on neither frames nor a running
    // loop.
    const HttpClient client;
    constexpr int Threads = 4;
    constexpr int PerThread = 5;
    // The outer list gets its full size before any thread starts, and each thread appends only to
    // its own entry, so no lock is needed.
    std::vector<std::vector<HttpResponse>> answers(Threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        // t is copied because the loop goes on changing it while the thread runs.
        workers.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) answers[t].push_back(client.SendBlocking({.url = services.ConfigUrl()}));
        });
    }
    // Joining first means the answers are read, and the expectations made, on the test's own
    // thread alone.
    for (std::thread& worker : workers) worker.join();
    for (const auto& list : answers) {
        for (const HttpResponse& response : list) {
            EXPECT_TRUE(response.IsSuccess()) << response.error;
            EXPECT_EQ(response.body, Document);
        }
    }
}

TEST(HttpClientTest, TlsNeedsATrustedCertificateForTheHostName)
{
    struct Case {
        const char* label;
        const char* subjectAltNames;
        bool trustsTheAuthority;
        bool ok;
    };
    // Two conditions must both hold: the authority is trusted and the certificate covers the host
    // in the URL. Only the middle case meets both; in the last the chain is fine, but the name is
    // not that of 127.0.0.1.
    const Case cases[] = {
        {"authority unknown", "IP:127.0.0.1", false, false},
        {"authority trusted", "IP:127.0.0.1", true, true},
        {"trusted, but for another host", "DNS:elsewhere.example", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::TempFolder folder;
        const auto files = testing_support::WriteTestCertificates(folder.Path(), c.subjectAltNames);
        ASSERT_TRUE(files.has_value());
        TestHttpServer server({.certificateFile = files->certificateFile, .keyFile = files->keyFile});
        ASSERT_TRUE(server.IsRunning());
        server.Handle("/secure", [](const TestRequest&) { return TestReply{.body = "private"}; });
        FrameLoop loop;
        if (c.trustsTheAuthority) loop.client.SetCaFile(files->caFile);

        const HttpResponse response = loop.Run({.url = server.BaseUrl() + "/secure"});
        EXPECT_EQ(response.ok, c.ok) << response.error;
        EXPECT_EQ(response.body, c.ok ? "private" : "");
        if (!c.ok) {
            // An error that names SSL shows that the connection was made and the handshake
            // refused; a server that wasn't reachable would fail with another text.
            EXPECT_NE(response.error.find("SSL"), std::string::npos) << response.error;
        }
        // The blocking path has to reach the same verdict, so the authority file must count for it
        // as well.
        EXPECT_EQ(loop.client.SendBlocking({.url = server.BaseUrl() + "/secure"}).ok, c.ok);
    }
}
