/*
 * Checks that Java can call the foreground listener on its own thread. The listener is wrapped as
 * a Java object, called from the Java thread, and judged by its log line and the journal.
 */
#include "framework/platform/ApplicationStateListener.h"

#include "platform/java/JavaRegistry.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using VeskGames::Android::ApplicationStateListener;

TEST(ApplicationStateListenerTest, JavaCallsOnForegroundOnItsThread)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge;
    const platform::java::JavaObject listener(std::make_shared<ApplicationStateListener>());
    EXPECT_EQ(listener.ClassName(), "cn.vesk.game.android.ApplicationStateListener");
    // The lambda holds its own copy of the object, which keeps the listener alive until the call
    // has run.
    platform::java::JavaRegistry::PostToJavaThread([listener] { listener.Call("onForeground"); });
    // Without this wait the checks below could read the log and the journal before the call
    // happened.
    platform::java::JavaRegistry::WaitForJavaThread();
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"ApplicationStateListener onForeground"});
    const std::vector<engine::Json> lines = bridge.Journal();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["thread"], "java");
}
