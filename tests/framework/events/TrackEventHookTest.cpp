/*
 * Checks that a static hook drops events while no handler is set, and that a handler may install
 * its own replacement in the middle of a call.
 */
#include "framework/events/TrackEventHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VeskGames::Tracking::TrackEventHook;

TEST(TrackEventHookTest, EventsGoNowhereWithoutAHandlerAndAHandlerMayReplaceItselfWhileRunning)
{
    TrackEventHook::Clear();
    EXPECT_FALSE(TrackEventHook::IsSet());
    TrackEventHook::Send("BeforeStartUp");  // nothing to reach, nothing happens

    std::vector<std::string> seen;
    const std::string owned = "first";
    // The copy of `owned` lives inside this handler and is read after the inner Set, so the
    // handler must outlast its own replacement.
    TrackEventHook::Set([&seen, owned](const std::string& name, const TrackEventHook::Parameters* parameters) {
        TrackEventHook::Set([&seen](const std::string& next, const TrackEventHook::Parameters*) { seen.push_back("second " + next); });
        // The replaced handler (and what it holds) stays alive until it returns.
        seen.push_back(owned + " " + name + (parameters ? " " + parameters->front().second : std::string()));
    });
    const TrackEventHook::Parameters parameters = {{"error", "boom"}};
    TrackEventHook::Send("A", &parameters);
    TrackEventHook::Send("B");
    TrackEventHook::Clear();
    // Sent after Clear, so it must leave no third entry.
    TrackEventHook::Send("C");
    EXPECT_EQ(seen, (std::vector<std::string>{"first A boom", "second B"}));
}
