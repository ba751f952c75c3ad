/*
 * Checks a static logging facade that writes at three levels, each with a plain and a formatting
 * call, and that one switch turns off. A single table of writes serves both states: enabled, each
 * write must give exactly one entry with its level and text; disabled, none may give an entry.
 */
#include "framework/debug/DebugTool.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using testing_support::LogCapture;

namespace {

// Turns the facade back on whatever a test leaves it at.
class DebugToolTest : public ::testing::Test {
protected:
    // The switch is static and outlives the test. Restoring it here also covers a test that ends
    // early on a failed assertion.
    void TearDown() override { DebugTool::SetDebugEnable(true); }
    LogCapture log;
};

struct Case {
    const char* name;
    std::function<void()> write;
    engine::LogLevel expectedLevel;
    const char* expectedMessage;
};

// The writes are wrapped in functions so that they run when a test calls them, under whatever
// state the switch then has.
std::vector<Case> Writes()
{
    return {
        {"Log", [] { DebugTool::Log("plain"); }, engine::LogLevel::Info, "plain"},
        {"LogFormat", [] { DebugTool::LogFormat("Create singleton object: {0}", "Pool"); }, engine::LogLevel::Info,
         "Create singleton object: Pool"},
        {"Warn", [] { DebugTool::Warn("careful"); }, engine::LogLevel::Warning, "careful"},
        {"WarnFormat", [] { DebugTool::WarnFormat("{0} of {1}", 2, 3); }, engine::LogLevel::Warning, "2 of 3"},
        {"Error", [] { DebugTool::Error("broken"); }, engine::LogLevel::Error, "broken"},
        {"ErrorFormat", [] { DebugTool::ErrorFormat("key {0} twice", "title"); }, engine::LogLevel::Error,
         "key title twice"},
    };
}

TEST_F(DebugToolTest, EnabledByDefaultAndWritesAtItsLevel)
{
    EXPECT_TRUE(DebugTool::IsDebugEnabled());
    for (const Case& c : Writes()) {
        SCOPED_TRACE(c.name);
        // Drops the previous row's entry, so the comparison sees this write alone.
        log.Clear();
        c.write();
        EXPECT_EQ(log.Entries(), (std::vector<LogCapture::Entry>{{c.expectedLevel, c.expectedMessage}}));
    }
}

TEST_F(DebugToolTest, DisabledWritesNothingUntilEnabledAgain)
{
    DebugTool::SetDebugEnable(false);
    for (const Case& c : Writes()) {
        SCOPED_TRACE(c.name);
        c.write();
    }
    EXPECT_TRUE(log.Entries().empty());

    DebugTool::SetDebugEnable(true);
    DebugTool::Log("back");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"back"}));
}

// Reports through a pointer, so that even a copy of the argument sets the test's own flag when it
// is streamed.
struct Watched {
    bool* isWritten;
};

std::ostream& operator<<(std::ostream& out, const Watched& watched)
{
    *watched.isWritten = true;
    return out << "watched";
}

TEST_F(DebugToolTest, DisabledFormatDoesNotFormatItsArguments)
{
    bool isWritten = false;
    DebugTool::SetDebugEnable(false);

    // An empty log would not prove that formatting was skipped, since the text could be built and
    // then dropped. The flag does prove it.
    DebugTool::LogFormat("{0}", Watched{&isWritten});

    EXPECT_FALSE(isWritten);
}

} // namespace
