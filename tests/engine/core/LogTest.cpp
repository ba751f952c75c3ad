/*
 * Checks that a listener receives messages of different levels as joined text, until logging is
 * switched off or the listener is removed.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LogTest, ListenersHearEveryLevelUntilTheSwitchIsOff)
{
    std::vector<std::string> heard;
    const int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view message) {
        heard.emplace_back(message);
    });
    engine::Log::SetStderrEnabled(false);
    engine::LogInfo("one ", 1);
    engine::LogWarning("two ", 2.5);
    engine::Log::SetEnabled(false);
    engine::LogError("three");
    engine::Log::SetEnabled(true);
    engine::Log::RemoveListener(id);
    engine::LogError("four");
    // The switches are shared by the whole process, so they are restored before the check.
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"one 1", "two 2.5"}));
}

} // namespace
