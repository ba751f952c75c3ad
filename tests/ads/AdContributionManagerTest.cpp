/*
 * Checks that the contribution manager passes an ad revenue record to its optional action and
 * contains what that action throws. The action is a plain assignable function, so it may be unset,
 * as in the first call.
 */
#include "ads/AdContributionManager.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const VeskGames::ad::AdDetailInfo Sample() { return {"unit-1", VeskGames::ad::AdType::INTERSTITIAL, "net", "", "", "", 0.5, "estimated"}; }

TEST(AdContributionManagerTest, HandsEachRecordToTheActionWhenSet)
{
    testing_support::LogCapture log;
    VeskGames::ad::AdContributionManager manager;
    manager.OnContribution(Sample());  // no action: nothing happens

    std::vector<std::string> heard;
    manager.OnContributionAction = [&](const VeskGames::ad::AdDetailInfo& info) { heard.push_back(info.AdUnitIdentifier()); };
    manager.OnContribution(Sample());

    EXPECT_EQ(heard, std::vector<std::string>{"unit-1"});
    EXPECT_TRUE(log.Messages().empty());
}

TEST(AdContributionManagerTest, AThrowingActionIsLoggedAndGoesNoFurther)
{
    testing_support::LogCapture log;
    VeskGames::ad::AdContributionManager manager;
    manager.OnContributionAction = [](const VeskGames::ad::AdDetailInfo&) { throw std::runtime_error("report failed"); };

    // An exception escaping from here would fail the test, so reaching the log check shows it was
    // caught; the log must carry both the context and the exception's own message.
    manager.OnContribution(Sample());

    EXPECT_TRUE(log.HasError({"the ad contribution action failed", "report failed"}));
}

} // namespace
