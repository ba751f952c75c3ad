/*
 * Sets money and gold through PlayerBalances and reads them back through CGBase, checking the
 * stored value, the flight animation and the broadcast. The fixture points the global
 * engine::Prefs at an in-memory store, so these checks touch no file. The crash test uses a real
 * file instead: a child process writes balances in a loop, is killed, and the parent opens the
 * same file to judge what is left.
 */
#include "reward/PlayerBalances.h"

#include "reward/CGBase.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

namespace {

using vesk::CGBase;
using vesk::PlayerBalances;

class PlayerBalancesTest : public testing::Test {
protected:
    PlayerBalancesTest() { engine::Prefs::Use(store.get()); }
    // The hooks and events are static and their lambdas hold references to locals of a test body
    // that has already returned, so they are dropped before another test can call them. Prefs lets
    // go of the store here because the member is destroyed only after this body.
    ~PlayerBalancesTest() override
    {
        PlayerBalances::flyMoney = nullptr;
        PlayerBalances::flyGold = nullptr;
        PlayerBalances::flightLanded = nullptr;
        PlayerBalances::moneyChangeEvent().ClearEventHandlers();
        PlayerBalances::goldChangeEvent().ClearEventHandlers();
        engine::Prefs::Use(nullptr);
    }

    std::unique_ptr<engine::Preferences> store = engine::Preferences::InMemory();
};

TEST_F(PlayerBalancesTest, MoneyIsStoredInCentsAndFliesOnlyWhenItGrew)
{
    struct Case { double before; double given; bool broadcast; bool animate; double stored; bool flies; };
    // 0.126 is stored as 0.13, so giving 0.126 on top of 0.13 is no growth and nothing flies.
    // Going from 5.0 to 1.0 does not fly although animation is asked for, and 1.0 to 9.99 grows
    // but has animation off.
    const Case cases[] = {
        {0.0, 0.126, true, true, 0.13, true},
        {0.13, 0.126, true, true, 0.13, false},   // the same after rounding
        {5.0, 1.0, false, true, 1.0, false},
        {1.0, 9.99, true, false, 9.99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        CGBase::SetPlayerMoney(c.before);
        int flights = 0;
        int landed = 0;
        int broadcasts = 0;
        // Landing at once makes the flight finish inside SetCurrentMoney, so both counters can be
        // read right after it.
        PlayerBalances::flyMoney = [&flights](std::function<void()> land) { ++flights; land(); };
        PlayerBalances::flightLanded = [&landed] { ++landed; };
        // Handlers add up, and the one from the previous case refers to a counter that no longer
        // exists.
        PlayerBalances::moneyChangeEvent().ClearEventHandlers();
        PlayerBalances::moneyChangeEvent().AddEventHandler([&broadcasts] { ++broadcasts; });
        EXPECT_EQ(PlayerBalances::SetCurrentMoney(c.given, c.broadcast, c.animate), c.stored);
        EXPECT_EQ(CGBase::GetPlayerMoney(), c.stored);
        EXPECT_EQ(flights == 1 && landed == 1, c.flies);
        EXPECT_EQ(broadcasts == 1, c.broadcast);
    }
}

TEST_F(PlayerBalancesTest, GoldIsSixtyFourBitAndFliesOnlyWhenItGrew)
{
    struct Case { std::int64_t before; std::int64_t given; bool flies; };
    // 3'000'000'000 is above the 32-bit signed limit of 2'147'483'647, so a narrowing anywhere on
    // the way would change it.
    const Case cases[] = {{0, 3'000'000'000, true}, {10, 10, false}, {10, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        CGBase::SetPlayerGold(c.before);
        int flights = 0;
        PlayerBalances::flyGold = [&flights](const std::function<void()>&) { ++flights; };
        EXPECT_EQ(PlayerBalances::SetCurrentGold(c.given, false, true), c.given);
        EXPECT_EQ(CGBase::GetPlayerGold(), c.given);
        EXPECT_EQ(flights == 1, c.flies);
    }
}

// Step i writes money i + 0.25 and gold i * 1000: whatever a killed writer leaves must be one
// whole step, read back through the same accessors.
TEST(PlayerBalancesCrashTest, KilledWriterLeavesAnOldOrANewBalance)
{
    testing_support::TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE(kill);
        testing_support::ChildProcess child([&file](const testing_support::ChildProcess::ReadyFunction& ready) {
            engine::Preferences store(file);
            engine::Prefs::Use(&store);
            for (std::int64_t step = 1;; ++step) {
                CGBase::SetPlayerMoney(static_cast<double>(step) + 0.25);
                CGBase::SetPlayerGold(step * 1000);
                // Only now do both values come from this child. A kill between the two writes of
                // step 1 would pair its money with gold from the previous round, since all rounds
                // share one file.
                if (step == 1) ready();
            }
            return 0;
        });
        ASSERT_TRUE(child.WaitReady());
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + kill % 7));  // a moment mid-write
        child.Kill();
        engine::Preferences store(file);
        engine::Prefs::Use(&store);
        const double money = CGBase::GetPlayerMoney();
        const std::int64_t gold = CGBase::GetPlayerGold();
        engine::Prefs::Use(nullptr);
        // 0.25 is exact in binary, so the comparison needs no tolerance.
        EXPECT_EQ(money - std::floor(money), 0.25);
        EXPECT_GE(money, 1.25);
        EXPECT_EQ(gold % 1000, 0);
        EXPECT_GE(gold, 1000);
        // Gold is written after money, so it is of the same step or the one before.
        const std::int64_t moneyStep = static_cast<std::int64_t>(std::floor(money));
        // A kill between money 8.25 and gold 8000 leaves gold 7000, and 7 is 8 - 1.
        EXPECT_TRUE(gold / 1000 == moneyStep || gold / 1000 == moneyStep - 1);
    }
}

} // namespace
