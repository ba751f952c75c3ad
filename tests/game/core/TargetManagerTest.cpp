/*
 * Checks that TargetManager creates a CubTarget counter for RescuePets alone, passes goal calls on
 * to it, and does without one for other kinds.
 */
#include "game/core/TargetManager.h"

#include "game/core/CubTarget.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

// The kind is kept as given, even when it names no enum value. Top and Round log exactly one
// error; the unknown kinds 3 and -1 log none.
TEST(TargetManagerTest, OnlyRescuePetsGetsACounter)
{
    struct Case {
        int kind;
        bool hasCounter;
        bool asksForCubs;
    };
    const Case cases[] = {
        {0, false, true},   // Top
        {1, false, true},   // Round
        {2, true, false},   // RescuePets
        {3, false, false},  // no such kind: quietly no counter
        {-1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        testing_support::LogCapture log;
        const TargetManager manager(c.kind);
        EXPECT_EQ(static_cast<int>(manager.GetTarget()), c.kind);
        EXPECT_EQ(manager.HasTarget(), c.hasCounter);
        // The cast of a null pointer is null too, so this line also covers the kinds without a
        // counter.
        EXPECT_EQ(dynamic_cast<const CubTarget*>(manager.target.get()) != nullptr, c.hasCounter);
        EXPECT_EQ(log.Errors(), c.asksForCubs ? std::vector<std::string>{"Please add some cubs to the level!"} : std::vector<std::string>{});
    }
}

TEST(TargetManagerTest, PassesTheGoalOperationsToItsCounter)
{
    TargetManager manager(static_cast<int>(TargetType::RescuePets));
    manager.SetTotalTargetCount(3);
    manager.AddTargetCount(2);
    EXPECT_EQ(manager.GetTargetCount(), 2);
    EXPECT_EQ(manager.GetTotalTargetCount(), 3);
    EXPECT_FALSE(manager.CheckTargetComplete());
    manager.AddTargetCount(1);
    EXPECT_TRUE(manager.CheckTargetComplete());
}

// The setters are accepted and dropped. Zero of zero would count as complete in a counter, so the
// manager has to answer false itself.
TEST(TargetManagerTest, WithoutACounterCountsReadZeroAndTheGoalIsNeverComplete)
{
    // Takes in the error that constructing a Top manager logs.
    testing_support::LogCapture log;
    TargetManager manager(static_cast<int>(TargetType::Top));
    manager.SetTotalTargetCount(4);
    manager.AddTargetCount(9);
    EXPECT_EQ(manager.GetTargetCount(), 0);
    EXPECT_EQ(manager.GetTotalTargetCount(), 0);
    EXPECT_FALSE(manager.CheckTargetComplete());
}
