/*
 * Follows a message from the Java thread to a component. JavaRegistry::SendMessageToScene runs on
 * the Java thread, the message waits, and the next World::Step hands it to the MessageTarget on
 * the object of that name. The fixture builds a world with one answering object and attaches the
 * receiver; a delivery test sends, steps the world and then reads what was noted. The notes need
 * no lock, because delivery happens inside Step on the test's own thread. A message that finds no
 * taker leaves only a log line.
 */
#include "platform/java/JavaMessageReceiver.h"

#include "platform/java/JavaRegistry.h"
#include "platform/java/MessageTarget.h"

#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using engine::LogLevel;
using platform::java::JavaMessageReceiver;
using platform::java::JavaRegistry;

constexpr double Frame = 1.0 / 60.0;

// Answers "AndroidCallBack" and "Broken"; notes what it got and on which thread.
class Answering final : public engine::Component, public platform::java::MessageTarget {
public:
    // The three outcomes a receiver must cope with: true for handled, false for a method the
    // target does not know, and an exception. The last two leave before anything is noted, so
    // received stays empty for them.
    bool OnJavaMessage(std::string_view method, std::string_view text) override
    {
        if (method == "Broken") throw std::runtime_error("handler broke");
        if (method != "AndroidCallBack") return false;
        // The view is copied into a string, so the note does not depend on the message's text
        // outliving the call.
        received.emplace_back(text);
        threads.push_back(std::this_thread::get_id());
        return true;
    }

    std::vector<std::string> received;
    std::vector<std::thread::id> threads;
};

class JavaMessageReceiverTest : public testing::Test {
protected:
    JavaMessageReceiverTest()
        : answering(world.CreateObject("GoogleInstallPlugin").AddComponent<Answering>())
    {
        JavaMessageReceiver::Attach(world);
    }

    // As the Java side does: from the Java thread.
    static void SendFromJava(std::string object, std::string method, std::string text)
    {
        JavaRegistry::PostToJavaThread([=] { JavaRegistry::SendMessageToScene(object, method, text); });
        JavaRegistry::WaitForJavaThread();
    }

    // Order matters: members are built top down and destroyed bottom up. The log and the bridge
    // outlive the world, and answering can be bound in the initializer list because world is built
    // before it.
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;
    engine::World world;
    Answering& answering;
};

} // namespace

TEST_F(JavaMessageReceiverTest, MessageArrivesOnTheMainThreadInTheNextFrame)
{
    world.Step(Frame);
    SendFromJava("GoogleInstallPlugin", "AndroidCallBack", "utm_source=x");
    EXPECT_TRUE(answering.received.empty()) << "nothing happens between frames";
    world.Step(Frame);
    EXPECT_EQ(answering.received, (std::vector<std::string>{"utm_source=x"}));
    ASSERT_EQ(answering.threads.size(), 1u);
    EXPECT_EQ(answering.threads[0], std::this_thread::get_id());
    // A further frame with nothing sent shows that delivery took the message off the queue.
    world.Step(Frame);
    EXPECT_EQ(answering.received.size(), 1u) << "delivered once";
}

TEST_F(JavaMessageReceiverTest, MessagesKeepTheirOrder)
{
    SendFromJava("GoogleInstallPlugin", "AndroidCallBack", "1");
    SendFromJava("GoogleInstallPlugin", "AndroidCallBack", "2");
    // Empty text is still a message: it must arrive as the third entry, not be dropped.
    SendFromJava("GoogleInstallPlugin", "AndroidCallBack", "");
    world.Step(Frame);
    EXPECT_EQ(answering.received, (std::vector<std::string>{"1", "2", ""}));
}

TEST_F(JavaMessageReceiverTest, UndeliverableMessagesAreLoggedAndDropped)
{
    struct Case {
        const char* object;
        const char* method;
        LogLevel level;
        const char* logged;
    };
    const Case cases[] = {
        {"Nobody", "AndroidCallBack", LogLevel::Warning, "no active object named Nobody"},
        {"GoogleInstallPlugin", "Unknown", LogLevel::Warning, "has no such method"},
        {"GoogleInstallPlugin", "Broken", LogLevel::Error, "handler broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Cleared for each case, so that a match cannot come from the case before.
        log.Clear();
        SendFromJava(c.object, c.method, "text");
        world.Step(Frame);
        EXPECT_TRUE(log.Contains(c.level, c.logged));
    }
    EXPECT_TRUE(answering.received.empty());
}

TEST_F(JavaMessageReceiverTest, AnInactiveObjectIsNotFound)
{
    answering.Object().SetActive(false);
    SendFromJava("GoogleInstallPlugin", "AndroidCallBack", "x");
    world.Step(Frame);
    EXPECT_TRUE(answering.received.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no active object named GoogleInstallPlugin"));
}

TEST_F(JavaMessageReceiverTest, AttachKeepsOneReceiverAcrossSceneLoads)
{
    // The fixture has attached once already, so these are the second and third calls in the same
    // world.
    JavaMessageReceiver& first = JavaMessageReceiver::Attach(world);
    EXPECT_EQ(&JavaMessageReceiver::Attach(world), &first);
    EXPECT_EQ(first.Object().GetScene(), world.PersistentScene());
}

TEST_F(JavaMessageReceiverTest, MessagesAreJournaled)
{
    // No Step follows: the journal line is written when the message is sent, on the Java thread,
    // not when it is delivered.
    SendFromJava("GoogleInstallPlugin", "AndroidCallBack", "ref");
    const std::vector<engine::Json> lines = bridge.Journal();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "message");
    EXPECT_EQ(lines[0]["args"], engine::Json::parse(R"(["GoogleInstallPlugin", "AndroidCallBack", "ref"])"));
    EXPECT_EQ(lines[0]["thread"], "java");
}
