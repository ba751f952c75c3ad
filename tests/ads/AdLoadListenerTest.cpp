/*
 * Checks that a load listener writes a log line for each outcome and forwards it, with its
 * arguments, to the matching callback.
 */
#include "ads/AdLoadListener.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AdLoadListenerTest, LogsThenCallsItsCallbacks)
{
    testing_support::LogCapture log;
    std::vector<std::string> heard;
    VeskGames::ad::AdLoadListener listener;
    listener.onSuccessListener = [&](const std::string& id) { heard.push_back("success " + id); };
    listener.onErrorListener = [&](const std::string& id, const std::string& m) { heard.push_back("error " + id + " " + m); };

    listener.onSuccess("u1");
    listener.onError("u2", "code 204");

    // The doubled "onError" is part of the expected log text, so a change to that wording breaks
    // this comparison.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"AdLoadListener onSuccess codeID:u1",
                                                         "AdLoadListener onError onError codeID:u2, message:code 204"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"success u1", "error u2 code 204"}));
}

} // namespace
