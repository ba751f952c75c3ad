/*
 * Runs ReYunTrackingSdk through calls before and after its initialisation and compares the whole
 * journal, refusals and masked values included.
 */
#include "platform/analytics/ReYunTrackingSdk.h"

#include "tests/support/JavaBridgeSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::analytics::ReYunTrackingSdk;

TEST(ReYunTrackingSdkTest, CallsBeforeInitAreRefusedAndAccountsAndKeysAreMasked)
{
    testing_support::JavaBridgeSandbox bridge;
    ReYunTrackingSdk sdk;
    sdk.setEvent("before");
    EXPECT_FALSE(sdk.initWithKeyAndChannelId("", "vk_google"));
    EXPECT_TRUE(sdk.initWithKeyAndChannelId("reyun-key-0123456789", "vk_google"));
    sdk.setLoginSuccessBusiness("a1b2c3d4e5f60718");
    sdk.setAdShow("max", "unit-1", true);

    struct Expected {
        const char* call;
        const char* member;
        engine::Json value;
        const char* outcome;
    };
    // One row for each journal line, in call order, with the one argument worth comparing. An
    // empty key is journaled as it is, while the key of 20 characters keeps its first four.
    const Expected expected[] = {
        {"setEvent", "eventName", "before", "not initialised"},
        {"init", "appKey", "", "no app key"},
        {"init", "appKey", "reyu***(20)", "initialised"},
        {"setLoginSuccessBusiness", "account", "a1b2***(16)", "sent"},
        {"setAdShow", "playSuccess", true, "sent"},
    };
    const auto lines = platform::JsonLinesJournal::Read(sdk.JournalPath());
    // The counts must agree before the loop, because it indexes the table by journal line and
    // would run past its end if there were more lines.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(expected[i].call);
        EXPECT_EQ(lines[i]["call"], expected[i].call);
        EXPECT_EQ(lines[i][expected[i].member], expected[i].value);
        EXPECT_EQ(lines[i]["outcome"], expected[i].outcome);
    }
}
