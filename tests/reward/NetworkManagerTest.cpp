/*
 * Sends reward requests to a local HTTP server and follows them to a dispatched reply or to the
 * error handlers. A good reply first waits in the buffer and reaches its listener only when the
 * stage dispatches; a failure calls the handlers on a later frame and puts nothing in the buffer.
 * Nothing moves on by itself, so the tests step frames until the expected state is reached. Server
 * handlers run on other threads, which is why the requests they see are collected under a lock.
 */
#include "reward/NetworkManager.h"

#include "reward/CGBase.h"
#include "reward/GCBase.h"
#include "reward/ReplyTypes.h"

#include "framework/config/AppConfig.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RewardStage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vesk {

// The name matters: swapping CG for GC gives vesk.GCPing, and that is how the answer finds its
// record type and its listener.
struct CGPing : engine::Record<CGPing, CGBase> {
    CGPing() { path = "gold/list"; }
    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
        v("level", level);
        v("name", name);
    }
    int level = 0;
    std::string name;
};

struct GCPing : engine::Record<GCPing, GCBase> {
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("answer", answer);
    }
    int answer = 0;
};

} // namespace vesk

namespace {

using testing_support::RewardStage;
using testing_support::TestReply;
using testing_support::TestRequest;

// The requests the server saw, copied under a lock (handlers run on its threads).
class Seen {
public:
    void Add(const TestRequest& request)
    {
        const std::scoped_lock guard(mutex);
        requests.push_back(request);
    }
    // Returns a copy, so the caller can go on reading after the lock is released while the server
    // adds more.
    std::vector<TestRequest> All() const
    {
        const std::scoped_lock guard(mutex);
        return requests;
    }

private:
    // Mutable because the const reader has to lock it too.
    mutable std::mutex mutex;
    std::vector<TestRequest> requests;
};

// Keeps the manager's error handler, the record's own error action and dispatched replies apart,
// since a failed send must run each of the first two once and the last not at all.
struct Outcome {
    int errorHandlerCalls = 0;
    int errorActionCalls = 0;
    int replies = 0;
};

// Makes a request that counts its own failures. The action refers to the outcome passed in, so
// that object must live until the send has finished.
std::shared_ptr<vesk::CGPing> Ping(Outcome& outcome, const char* path = "gold/list")
{
    auto record = std::make_shared<vesk::CGPing>();
    record->path = path;
    record->AddErrorAction([&outcome] { ++outcome.errorActionCalls; });
    return record;
}

class NetworkManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Without this registration the reply could not be created from its type name.
        vesk::ReplyTypes::Register<vesk::GCPing>();
        vesk::NetworkManager::AddErrorHandler([this](vesk::CGBase&) { ++outcome.errorHandlerCalls; });
        stage.dispatcher.AddMessageEvent("vesk.GCPing", [this](vesk::GCBase&) { ++outcome.replies; });
    }

    testing_support::TestHttpServer server;
    testing_support::LogCapture log;
    // Needs the server's address, so the server has to be declared before it: members are
    // initialised in the order they are declared.
    RewardStage stage{server.BaseUrl()};
    Outcome outcome;
};

TEST_F(NetworkManagerTest, PostsTheBodyToTheJoinedUrlWithOnlyTheTwoHeaders)
{
    struct Case { const char* path; bool overseas; const char* serverPath; };
    // The path is appended after a slash and is not tidied up, so "/b/cash" reaches the server as
    // "//b/cash".
    const Case cases[] = {
        {"gold/list", false, "/gold/list"},
        {"/b/cash", true, "//b/cash"},
        {"login/v2", false, "/login/v2"},
    };
    Seen seen;
    for (const char* serverPath : {"/gold/list", "//b/cash", "/login/v2"}) {
        server.Handle(serverPath, [&seen](const TestRequest& request) {
            seen.Add(request);
            return TestReply{.body = R"({"answer":1})"};
        });
    }
    // A negative id shows that userID is sent as a signed number.
    vesk::CGBase::SetUserId(-42);
    const std::string gamePackage = VeskGames::BuildTools::Config::AppConfig::Instance()
                                        ? VeskGames::BuildTools::Config::AppConfig::Instance()->GetFakeOrRealApplicationID()
                                        : std::string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Counted before the send, so that the wait below ends with this request and not with one
        // from an earlier case.
        const std::size_t before = seen.All().size();
        auto record = Ping(outcome, c.path);
        record->level = 7;
        // Mixes multi-byte characters with a quote, which must arrive unchanged and escaped
        // respectively.
        record->name = "泡泡\"";
        if (c.overseas) record->SendBMessage(5000);
        else record->SendMessage(5000);
        ASSERT_TRUE(stage.StepUntil([&] { return seen.All().size() > before; }));
        const TestRequest request = seen.All().back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, c.serverPath);
        EXPECT_EQ(request.body, R"({"userID":-42,"level":7,"name":"泡泡\""})");
        EXPECT_EQ(request.Header("gamepackage"), gamePackage);
        EXPECT_EQ(request.Header("deviceudid"), RewardStage::DeviceId);
        // The header must be missing altogether; an empty one would not equal nullopt.
        EXPECT_EQ(request.Header("content-type"), std::nullopt);
    }
    // A request seen by the server does not yet mean that its reply is back, so this waits until
    // all three are queued. They stay there because nothing has dispatched them.
    ASSERT_TRUE(stage.StepUntil([] { return vesk::NetworkManager::Buffer().Count() == 3; }));
    EXPECT_EQ(outcome.errorHandlerCalls, 0);
}

TEST_F(NetworkManagerTest, DeviceIdNeverReachesTheLogInClear)
{
    // An error status, so that messages about the failure are searched for the id as well as those
    // about the send.
    server.Handle("/gold/list", [](const TestRequest&) { return TestReply{.status = 500}; });
    Ping(outcome)->SendMessage(5000);
    ASSERT_TRUE(stage.StepUntil([this] { return outcome.errorActionCalls > 0; }));
    bool sawSend = false;
    for (const std::string& message : log.Messages()) {
        EXPECT_EQ(message.find(RewardStage::DeviceId), std::string::npos) << message;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The flag keeps the loop above from passing just because nothing was logged.
        sawSend |= message.rfind("Network Send====vesk.GCPing", 0) == 0;
    }
    EXPECT_TRUE(sawSend);
}

TEST_F(NetworkManagerTest, TimeOutIsWholeSecondsAndNeverBelowOne)
{
    struct Case { int milliseconds; int seconds; };
    // Milliseconds are cut down to whole seconds, so 5999 gives 5. 999 would give 0 and is raised
    // to 1, as are zero and negative values.
    const Case cases[] = {{5000, 5}, {5999, 5}, {1000, 1}, {999, 1}, {0, 1}, {-3000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(vesk::NetworkManager::TimeoutSeconds(c.milliseconds), c.seconds);
    }
}

TEST_F(NetworkManagerTest, FailuresRunTheHandlersOnceOnALaterFrameAndQueueNothing)
{
    struct Case { const char* path; std::optional<TestReply> reply; };
    // The status decides before the body does: the 500 carries a body that would otherwise be a
    // good reply. A successful status with an empty body also counts as a failure. No reply at all
    // stands for a server that cannot be reached.
    const Case cases[] = {
        {"fail/500", TestReply{.status = 500, .body = R"({"answer":1})"}},
        {"fail/404", TestReply{.status = 404}},
        {"fail/empty", TestReply{.body = ""}},
        {"fail/gone", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The counters belong to the fixture, so they are cleared to let each case expect exactly
        // one call.
        outcome = {};
        if (c.reply) {
            server.Handle(std::string("/") + c.path, [reply = *c.reply](const TestRequest&) { return reply; });
        } else {
            // The address is not set back afterwards, so a case that needs the server must come
            // before this one.
            stage.UseBaseUrl("http://127.0.0.1:1");  // nothing listens there
        }
        Ping(outcome, c.path)->SendMessage(5000);
        EXPECT_EQ(outcome.errorHandlerCalls + outcome.errorActionCalls, 0);  // never inside the send
        ASSERT_TRUE(stage.StepUntil([this] { return outcome.errorActionCalls > 0; }));
        // Some further frames, so that a second handler call or a stray reply would have time to
        // show.
        for (int frame = 0; frame < 3; ++frame) stage.StepAndDispatch();
        EXPECT_EQ(outcome.errorHandlerCalls, 1);
        EXPECT_EQ(outcome.errorActionCalls, 1);
        EXPECT_EQ(outcome.replies, 0);
        EXPECT_FALSE(vesk::NetworkManager::HasBufferedMessage());
    }
}

TEST_F(NetworkManagerTest, SecondInitKeepsTheQueuedRepliesAndTakesTheNewHost)
{
    server.Handle("/gold/list", [](const TestRequest&) { return TestReply{.body = R"({"answer":2})"}; });
    Ping(outcome)->SendMessage(5000);
    // Stops with the reply queued but not dispatched, which is the state the second Init must
    // leave alone.
    ASSERT_TRUE(stage.StepUntil(vesk::NetworkManager::HasBufferedMessage));
    RewardStage::Host& other = stage.world.CreateObject("other host").AddComponent<RewardStage::Host>();
    vesk::NetworkManager::Init(other);
    stage.StepAndDispatch();
    EXPECT_EQ(outcome.replies, 1);
    // With the first host destroyed, the next send can only work if the manager has really moved
    // to the new one.
    stage.world.Destroy(&stage.host.Object());
    stage.Step();  // the first host is gone
    Ping(outcome)->SendMessage(5000);  // runs on the new host
    ASSERT_TRUE(stage.StepUntil(vesk::NetworkManager::HasBufferedMessage));
}

TEST_F(NetworkManagerTest, DomesticSendsLogInFirstUntilAPlayerIdIsKnown)
{
    server.Handle("/gold/list", [](const TestRequest&) { return TestReply{.body = R"({"answer":3})"}; });
    server.Handle("/login/v2", [](const TestRequest&) { return TestReply{.body = R"({"answer":3})"}; });
    struct Case { const char* path; bool overseas; bool logsIn; };
    // Only a domestic send other than the login itself asks for a login first. Without the
    // exception for "login/v2" the login would call for another login before it could go out.
    const Case cases[] = {
        {"gold/list", false, true},
        {"login/v2", false, false},
        {"gold/list", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int logins = 0;
        // Says yes each time, so only the path and the kind of send decide the result.
        vesk::RewardRoute::Domestic().needsLogin = [] { return true; };
        vesk::RewardRoute::Domestic().login = [&logins] { ++logins; };
        auto record = Ping(outcome, c.path);
        if (c.overseas) record->SendBMessage(5000);
        else record->SendMessage(5000);
        // Checked without stepping a frame, so the login has to be started within the send call.
        EXPECT_EQ(logins, c.logsIn ? 1 : 0);
    }
}

// The two real-time waits the time-out rule needs: a reply slower than the time-out fails, one
// faster is delivered.
TEST_F(NetworkManagerTest, ReplySlowerThanTheTimeOutFails)
{
    server.Handle("/gold/list", [](const TestRequest&) {
        // One second over the 5000 ms limit, which leaves room for slow scheduling without making
        // the test much longer.
        std::this_thread::sleep_for(std::chrono::seconds(6));
        return TestReply{.body = R"({"answer":4})"};
    });
    Ping(outcome)->SendMessage(5000);
    ASSERT_TRUE(stage.StepUntil([this] { return outcome.errorActionCalls > 0; }));
    // Further dispatching frames would bring out a second error call or a reply delivered after
    // the failure.
    for (int frame = 0; frame < 3; ++frame) stage.StepAndDispatch();
    EXPECT_EQ(outcome.errorHandlerCalls, 1);
    EXPECT_EQ(outcome.errorActionCalls, 1);
    EXPECT_FALSE(vesk::NetworkManager::HasBufferedMessage());
    EXPECT_EQ(outcome.replies, 0);
}

TEST_F(NetworkManagerTest, ReplyFasterThanTheTimeOutIsDispatched)
{
    server.Handle("/gold/list", [](const TestRequest&) {
        // One second under the limit, so the reply is slow but still in time.
        std::this_thread::sleep_for(std::chrono::seconds(4));
        return TestReply{.body = R"({"answer":5})"};
    });
    Ping(outcome)->SendMessage(5000);
    ASSERT_TRUE(stage.StepUntil(vesk::NetworkManager::HasBufferedMessage));
    stage.StepAndDispatch();
    EXPECT_EQ(outcome.replies, 1);
    EXPECT_EQ(outcome.errorHandlerCalls, 0);
}

TEST(NetworkManagerTlsTest, CertificatesAreValidated)
{
    testing_support::TempFolder folder;
    testing_support::TempFolder otherFolder;
    // Issued for the address the server is reached at, so host name checking can succeed with this
    // one.
    const auto good = testing_support::WriteTestCertificates(folder.Path(), "IP:127.0.0.1");
    // Valid in itself but for another name, so trusting its authority must not be enough.
    const auto wrongHost = testing_support::WriteTestCertificates(otherFolder.Path(), "DNS:elsewhere.example");
    // Both results are dereferenced in the table below, so the test has to stop here if either
    // could not be made.
    ASSERT_TRUE(good && wrongHost);
    struct Case { const char* name; const testing_support::TestCertificateFiles& served; bool trustsCa; bool accepted; };
    // Each refused case has just one thing wrong, the authority or the name, so a check that is
    // not made cannot hide behind the other.
    const Case cases[] = {
        {"untrusted authority", *good, false, false},
        {"wrong host name", *wrongHost, true, false},
        {"trusted", *good, true, true},
    };
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestHttpServer server({.certificateFile = c.served.certificateFile, .keyFile = c.served.keyFile});
        server.Handle("/gold/list", [](const TestRequest&) { return TestReply{.body = R"({"answer":6})"}; });
        engine::HttpClientSettings settings;
        // Otherwise the client does not know the test authority and has to refuse the connection.
        if (c.trustsCa) settings.caFile = c.served.caFile;
        RewardStage stage(server.BaseUrl(), settings);
        Outcome outcome;
        vesk::NetworkManager::AddErrorHandler([&outcome](vesk::CGBase&) { ++outcome.errorHandlerCalls; });
        Ping(outcome)->SendMessage(5000);
        // Waits for either result, so a wrongly accepted or refused certificate is reported by the
        // expectations below instead of by a wait that runs out.
        ASSERT_TRUE(stage.StepUntil([&] { return outcome.errorActionCalls > 0 || vesk::NetworkManager::HasBufferedMessage(); }));
        EXPECT_EQ(vesk::NetworkManager::HasBufferedMessage(), c.accepted);
        EXPECT_EQ(outcome.errorHandlerCalls, c.accepted ? 0 : 1);
    }
}

} // namespace
