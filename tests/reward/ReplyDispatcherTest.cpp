/*
 * Follows replies from the message buffer through the dispatcher to the callback registered under
 * their type name. DecodeMsg queues a body with its type name and DispatchOne uses up one queued
 * reply, so a test can queue several and look at the effect of each. The fixture's callback
 * records the index of every card it gets, and a counter records the tips shown. One test goes the
 * whole way instead, sending requests to a local HTTP server and stepping a RewardStage frame by
 * frame.
 */
#include "reward/ReplyDispatcher.h"

#include "reward/CGBase.h"
#include "reward/GCBase.h"
#include "reward/MessageBuffer.h"
#include "reward/ReplyTypes.h"

#include "engine/core/Random.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RewardStage.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vesk {

// Request half of the pair: its path is the one the test server handles as /card/get, and its
// reply arrives under the name vesk.GCCard.
struct CGCard : engine::Record<CGCard, CGBase> {
    CGCard() { path = "card/get"; }
    template <class V>
    void Fields(V& v)
    {
        CGBase::Fields(v);
        v("index", index);
    }
    int index = 0;
};

// Has a whole number, a text, a fraction and a list, so that malformed replies can miss the type
// of different kinds of member. Members left out of a body are no error: many tests send only the
// index.
struct GCCard : engine::Record<GCCard, GCBase> {
    template <class V>
    void Fields(V& v)
    {
        GCBase::Fields(v);
        v("index", index);
        v("title", title);
        v("money", money);
        v("prizes", prizes);
    }
    int index = 0;
    std::string title;
    double money = 0;
    std::vector<int> prizes{0};
};

} // namespace vesk

namespace {

using testing_support::LogCapture;
using testing_support::RewardStage;
using testing_support::TestReply;
using testing_support::TestRequest;

// Says that a message error was caught and leads up to the type, so the test looks for it together
// with the reply's type name.
constexpr const char* DecodeError = "捕获到消息错误,类型为:";

class ReplyDispatcherTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetEnabled(true);  // an earlier test may have loaded a configuration that turns it off
        vesk::ReplyTypes::Register<vesk::GCCard>();
        dispatcher.AddMessageEvent("vesk.GCCard", [this](vesk::GCBase& reply) {
            // A cast to a reference throws on a reply of another type instead of yielding null.
            received.push_back(dynamic_cast<vesk::GCCard&>(reply).index);
        });
        dispatcher.SetTipsAction([this] { ++tipsShown; });
    }

    LogCapture log;
    vesk::MessageBuffer queue;
    // Built on the queue, so it must stay declared after it: members are constructed in this order
    // and destroyed in reverse.
    vesk::ReplyDispatcher dispatcher{queue};
    std::vector<int> received;
    int tipsShown = 0;
};

TEST_F(ReplyDispatcherTest, RepliesCompletingTogetherReachTheirCallbackOnePerFrameOldestFirst)
{
    testing_support::TestHttpServer server;
    // Atomic because the handler may run on a thread of the server while the test runs on its own.
    std::atomic<int> next = 0;
    server.Handle("/card/get", [&next](const TestRequest&) {
        return TestReply{.body = "{\"index\":" + std::to_string(++next) + "}"};
    });
    RewardStage stage(server.BaseUrl());
    // The stage has its own dispatcher, so the callback set on the fixture's one does not serve
    // here.
    stage.dispatcher.AddMessageEvent("vesk.GCCard", [this](vesk::GCBase& reply) {
        received.push_back(dynamic_cast<vesk::GCCard&>(reply).index);
    });
    for (int i = 0; i < 3; ++i) {
        auto card = std::make_shared<vesk::CGCard>();
        card->SendMessage(5000);
    }
    // Nothing is dispatched until all three replies are waiting; otherwise one per frame could
    // simply mean that they arrived one per frame.
    ASSERT_TRUE(stage.StepUntil([] { return vesk::NetworkManager::Buffer().Count() == 3; }));
    // The fourth frame finds the queue empty, so the count stays at 3.
    for (std::size_t frame = 1; frame <= 4; ++frame) {
        stage.StepAndDispatch();
        EXPECT_EQ(received.size(), std::min<std::size_t>(frame, 3));
    }
    // The server numbers requests in the order they reach it, which need not be the order of
    // sending, so only the set of numbers is certain.
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, (std::vector<int>{1, 2, 3}));
}

TEST_F(ReplyDispatcherTest, QueuedRepliesGoOutOldestFirst)
{
    for (const char* body : {R"({"index":7})", R"({"index":3})", R"({"index":5})"}) {
        ASSERT_TRUE(queue.DecodeMsg(body, "vesk.GCCard"));
    }
    // An empty body is refused at the queue, so the loop below has three replies to dispatch, not
    // four.
    EXPECT_FALSE(queue.DecodeMsg("", "vesk.GCCard"));
    while (dispatcher.DispatchOne()) {
    }
    EXPECT_EQ(received, (std::vector<int>{7, 3, 5}));
}

TEST_F(ReplyDispatcherTest, LaterCallbackReplacesTheEarlierForEveryLaterReply)
{
    std::vector<int> second;
    dispatcher.AddMessageEvent("vesk.GCCard", [&second](vesk::GCBase& reply) {
        second.push_back(dynamic_cast<vesk::GCCard&>(reply).index);
    });
    ASSERT_TRUE(queue.DecodeMsg(R"({"index":1})", "vesk.GCCard"));
    ASSERT_TRUE(queue.DecodeMsg(R"({"index":2})", "vesk.GCCard"));
    while (dispatcher.DispatchOne()) {
    }
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(second, (std::vector<int>{1, 2}));
}

TEST_F(ReplyDispatcherTest, TipsTextDropsFiveCodePoints)
{
    struct Case { const char* reply; const char* shown; };
    // Five code points go from the front wherever TIPS stands. In the second case they are the two
    // Chinese characters and T, I, P, which leaves "S:" in the text; five emoji count as five
    // although they take 20 bytes, and a text of four becomes empty.
    const Case cases[] = {
        {"TIPS:余额不足", "余额不足"},
        {"提示TIPS:请稍后", "S:请稍后"},
        {"{\"msg\":\"TIPS\"}", "\":\"TIPS\"}"},
        {"TIPS", ""},
        {"😀😀😀😀😀TIPS", "TIPS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(vesk::ReplyDispatcher::TipsText(c.reply), c.shown);
    }
}

TEST_F(ReplyDispatcherTest, TipsReplyRunsNoCallbackButReleasesItsSender)
{
    auto card = std::make_shared<vesk::CGCard>();
    bool senderReleased = false;
    card->AddErrorAction([&senderReleased] { senderReleased = true; });
    // This body decodes well and has an index, yet the TIPS inside it keeps the callback from
    // running. Passing the card ties the reply to its sender, whose error action is what releases
    // it.
    ASSERT_TRUE(queue.DecodeMsg(R"({"index":9,"msg":"TIPS:今日次数已用完"})", "vesk.GCCard", card));
    ASSERT_TRUE(queue.DecodeMsg(R"({"index":10})", "vesk.GCCard"));
    EXPECT_TRUE(dispatcher.DispatchOne());
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(senderReleased);
    EXPECT_EQ(tipsShown, 1);
    EXPECT_TRUE(dispatcher.DispatchOne());
    EXPECT_EQ(received, std::vector<int>{10});
}

TEST_F(ReplyDispatcherTest, BadRepliesLogTheErrorAndTheNextIsStillDispatched)
{
    struct Case { const char* name; const char* body; const char* type; };
    const Case cases[] = {
        {"garbled", "\x01\xff{{not json", "vesk.GCCard"},
        {"truncated", R"({"index":3,"title":"a)", "vesk.GCCard"},
        {"not an object", R"([1,2,3])", "vesk.GCCard"},
        {"text for a number", R"({"index":"3"})", "vesk.GCCard"},
        {"fraction for a whole number", R"({"index":3.5})", "vesk.GCCard"},
        {"object for a text", R"({"title":{"a":1}})", "vesk.GCCard"},
        {"text in a number list", R"({"prizes":[1,"x"]})", "vesk.GCCard"},
        {"no such reply type", R"({"index":3})", "vesk.GCNothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        ASSERT_TRUE(queue.DecodeMsg(c.body, c.type));
        // A good reply queued behind each bad one shows that the failure costs only its own turn.
        ASSERT_TRUE(queue.DecodeMsg(R"({"index":4,"money":1.25,"prizes":[5]})", "vesk.GCCard"));
        // True means that a reply was taken off the queue, not that it was understood.
        EXPECT_TRUE(dispatcher.DispatchOne());
        EXPECT_TRUE(received.empty());
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, {DecodeError, c.type}));
        EXPECT_TRUE(dispatcher.DispatchOne());
        EXPECT_EQ(received, std::vector<int>{4});
    }
}

TEST_F(ReplyDispatcherTest, MutatedRepliesAreEachDispatchedOrLogged)
{
    const std::string sample = R"({"index":12,"title":"卡片","money":0.5,"prizes":[1,2,3]})";
    // The fixed seed gives the same mutations in every run, so a failing body can be reproduced.
    std::mt19937 random(20261226);
    for (int round = 0; round < 10'000; ++round) {
        std::string body = sample;
        const int edits = 1 + static_cast<int>(random() % 4);
        // Cutting at position 0 or erasing everything can empty the body, and the next edit would
        // then take a remainder by zero.
        for (int e = 0; e < edits && !body.empty(); ++e) {
            const std::size_t at = random() % body.size();
            switch (random() % 4) {
            case 0: body[at] = static_cast<char>(random() % 256); break;
            case 1: body.erase(at, 1 + random() % 8); break;
            // The last character is two bytes in UTF-8, which makes 11 bytes in all; inserting one
            // of its halves gives invalid UTF-8.
            case 2: body.insert(at, 1, "{}[]\",:0aé"[random() % 11]); break;
            default: body.resize(at); break;
            }
        }
        if (body.empty()) continue;  // an empty body never reaches the queue
        received.clear();
        const int tipsBefore = tipsShown;
        // Captures this round alone, so an error from an earlier round cannot count as handling
        // this body.
        const LogCapture roundLog;
        ASSERT_TRUE(queue.DecodeMsg(body, "vesk.GCCard"));
        ASSERT_TRUE(dispatcher.DispatchOne());
        const bool handled = !received.empty() || tipsShown > tipsBefore || !roundLog.Errors().empty();
        ASSERT_TRUE(handled) << body;
    }
}

} // namespace
