/*
 * Checks the daily allowances against a clock moved by hand. Waking the holder seeds the store
 * with a CheckTime of "0", so the next CheckTime::One call sees a new day, grants both allowances
 * and stores the date. Later calls grant again only once the date has changed.
 */
#include "game/screens/CheckTime.h"

#include "tests/support/EconomyStore.h"
#include "tests/support/ManualEconomyClock.h"

#include "game/screens/InitScript.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

namespace {

using InitScriptName::CheckTime;

class CheckTimeTest : public testing::Test {
protected:
    void SetUp() override { holder.Awake(); }

    testing_support::EconomyStore store;
    testing_support::ManualEconomyClock clock;
    InitScriptName::InitScript holder{clock};
};

TEST_F(CheckTimeTest, TheFirstCallAfterTheFirstRunGrantsTheAllowances)
{
    EXPECT_EQ(CheckTime::One(clock).LuckTable(), 5);
    EXPECT_EQ(CheckTime::One(clock).LookGemsVideo(), 5);
    EXPECT_EQ(store.OnDisk()->GetString("CheckTime"), clock.Now().Date().ToString());
}

TEST_F(CheckTimeTest, TheAllowancesResetOnceADay)
{
    // Both values differ from the granted 5, so a later 5 proves a new grant.
    CheckTime::One(clock).SetLuckTable(2);
    CheckTime::One(clock).SetLookGemsVideo(0);
    clock.Advance(11 * 3600.0);  // 23:00 the same day
    EXPECT_EQ(CheckTime::One(clock).LuckTable(), 2);
    EXPECT_EQ(CheckTime::One(clock).LookGemsVideo(), 0);
    clock.Advance(3600.0);       // midnight
    EXPECT_EQ(CheckTime::One(clock).LuckTable(), 5);
    EXPECT_EQ(CheckTime::One(clock).LookGemsVideo(), 5);
    EXPECT_EQ(store.OnDisk()->GetInt("GemsVideo"), 5);
}

TEST_F(CheckTimeTest, UnsetAllowancesReadTheirDefaults)
{
    // Taken before the keys are deleted, because another One call would grant again. The getters
    // then meet missing keys, so LuckTable reads 3 and not the granted 5.
    const CheckTime& allowances = CheckTime::One(clock);
    engine::Prefs::DeleteKey("LuckTable");
    engine::Prefs::DeleteKey("GemsVideo");
    engine::Prefs::DeleteKey("CheckTime");
    EXPECT_EQ(allowances.LuckTable(), 3);
    EXPECT_EQ(allowances.LookGemsVideo(), 5);
    EXPECT_EQ(allowances.Time(), "0");
}

} // namespace
