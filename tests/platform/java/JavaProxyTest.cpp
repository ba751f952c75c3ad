/*
 * Checks C++ objects that Java code can call back. A JavaProxy is wrapped in a JavaObject, passed
 * to a static method of a registered class and later called by method name on the Java thread. The
 * notifier class only posts a job, so the callback comes independently of the static call's
 * return. Tests that read what a job changed first wait for the Java thread, or reset the
 * registry, which runs its queue to the end.
 */
#include "platform/java/JavaProxy.h"

#include "platform/java/JavaClass.h"
#include "platform/java/JavaRegistry.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::java::JavaClass;
using platform::java::JavaClassDef;
using platform::java::JavaMethodOf;
using platform::java::JavaObject;
using platform::java::JavaProxy;
using platform::java::JavaRegistry;
using testing_support::JavaBridgeSandbox;

constexpr const char* ListenerInterface = "test.EventListener";
constexpr const char* NotifierClass = "test.Notifier";

// Implements test.EventListener: onEvent(text) notes the text and the thread it came on.
class EventListener final : public JavaProxy {
public:
    EventListener() : JavaProxy(ListenerInterface)
    {
        // The method holds a plain this, so it must not run once the listener is gone. The job
        // posted by the notifier keeps the listener alive through its JavaObject.
        AddMethod("onEvent", JavaMethodOf([this](const std::string& text) {
                      // The Java thread writes while the test thread reads. All three vectors grow
                      // under one lock, so the same index in each describes the same call.
                      std::lock_guard lock(mutex);
                      events.push_back(text);
                      threads.push_back(std::this_thread::get_id());
                      onJavaThread.push_back(JavaRegistry::IsJavaThread());
                  }));
    }

    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    std::vector<bool> onJavaThread;
};

// A Java class that keeps a listener and calls it later from its own thread, as Java code does.
JavaClassDef NotifierDefinition()
{
    JavaClassDef definition{.name = NotifierClass};
    definition.staticMethods["notifyLater"] = JavaMethodOf([](const JavaObject& listener, const std::string& text) {
        // Both captures are copies: the parameters are references that may be gone when the job
        // runs. The copied JavaObject shares ownership of the proxy.
        JavaRegistry::PostToJavaThread([listener, text] { listener.Call("onEvent", text); });
    });
    return definition;
}

class JavaProxyTest : public testing::Test {
protected:
    // Members are built before this body runs, so the class is registered after the sandbox is set
    // up.
    JavaProxyTest() { JavaRegistry::Register(NotifierDefinition()); }

    testing_support::LogCapture log;
    JavaBridgeSandbox bridge;
};

} // namespace

TEST_F(JavaProxyTest, JavaCodeCallsTheProxyOnTheJavaThread)
{
    auto listener = std::make_shared<EventListener>();
    const JavaClass notifier(NotifierClass);
    notifier.CallStatic("notifyLater", JavaObject(listener), "first");
    notifier.CallStatic("notifyLater", JavaObject(listener), "second");
    JavaRegistry::WaitForJavaThread();

    std::lock_guard lock(listener->mutex);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(listener->threads.size(), 2u);
    EXPECT_NE(listener->threads[0], std::this_thread::get_id());
    EXPECT_EQ(listener->threads[0], listener->threads[1]) << "one Java thread";
    EXPECT_EQ(listener->onJavaThread, (std::vector<bool>{true, true}));
    // The answer depends on the calling thread, and this is the test's own.
    EXPECT_FALSE(JavaRegistry::IsJavaThread());
}

TEST_F(JavaProxyTest, JavaKeepsTheProxyAliveAfterTheCallerLetsGo)
{
    // A weak pointer watches the listener without keeping it alive.
    std::weak_ptr<EventListener> watched;
    {
        auto listener = std::make_shared<EventListener>();
        watched = listener;
        JavaRegistry::PostToJavaThread([] {});  // the Java thread is busy with something first
        JavaClass(NotifierClass).CallStatic("notifyLater", JavaObject(listener), "late");
    }
    // The local pointer and the temporary JavaObject are gone by now, so a job that has not
    // finished is the only owner left.
    JavaRegistry::WaitForJavaThread();
    EXPECT_TRUE(watched.expired()) << "released once Java code is done with it";
    // The listener can no longer be asked what it received, so a missing error about onEvent
    // stands in for that.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "onEvent"));
}

TEST_F(JavaProxyTest, ProxyCallsAreJournaledAsComingFromTheJavaThread)
{
    auto listener = std::make_shared<EventListener>();
    JavaClass(NotifierClass).CallStatic("notifyLater", JavaObject(listener), "hi");
    const std::vector<engine::Json> lines = bridge.Journal();
    // Two calls make two lines: notifyLater on the notifier, then onEvent on the proxy.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["class"], ListenerInterface);
    EXPECT_EQ(lines[1]["member"], "onEvent");
    EXPECT_EQ(lines[1]["thread"], "java");
}

TEST_F(JavaProxyTest, AnExceptionOnTheJavaThreadIsLoggedAndTheThreadGoesOn)
{
    std::atomic<int> ran{0};
    JavaRegistry::PostToJavaThread([] { throw std::runtime_error("listener broke"); });
    // Queued behind the failing job, so ran reaches 1 only if the thread survives the exception.
    // The counter is captured by reference, and the wait below keeps it in scope until the job is
    // done.
    JavaRegistry::PostToJavaThread([&ran] { ++ran; });
    JavaRegistry::WaitForJavaThread();
    EXPECT_EQ(ran.load(), 1);
    EXPECT_TRUE(log.HasError({"Java thread", "listener broke"}));
}

TEST_F(JavaProxyTest, ResetRunsWhatIsQueuedBeforeStopping)
{
    std::atomic<int> ran{0};
    for (int i = 0; i < 5; ++i) JavaRegistry::PostToJavaThread([&ran] { ++ran; });
    // There is no wait before this: Reset itself must finish the five jobs, and a queue thrown
    // away would leave ran below 5.
    JavaRegistry::Reset();
    EXPECT_EQ(ran.load(), 5);
}
