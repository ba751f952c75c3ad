/*
 * Checks how missing lives refill, both while frames run and while the app is away. Pausing the
 * holder records the state and an exit time, a hand-driven clock then moves, and the counter's
 * next Update turns the elapsed time into lives and a remaining timer. The first fixture calls
 * holder and counter directly, so each test decides the order of pause, resume and update; the
 * second runs them inside a scene and also reads the countdown text. Both look at the saved
 * values, because time away must survive a restart and be counted only once.
 */
#include "game/screens/LIFESAddCounter.h"

#include "tests/support/EconomyScene.h"
#include "tests/support/EconomyStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualEconomyClock.h"

#include "game/screens/InitScript.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using InitScriptName::InitScript;
using InitScriptName::LIFESAddCounter;

// 15 × 60 + 60 = 960 s. The expected timers below are worked out from this value, so changing the
// default period means recalculating them.
constexpr float Period = 960.0f;  // the default 0 h 15 min 60 s

class LIFESAddCounterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The holder wakes before the counter is built on it, the same order the restart test
        // repeats.
        holder->Awake();
        counter = std::make_unique<LIFESAddCounter>(*holder);
    }

    // Leaves the app at `lives` with `timer` seconds to the next life, paused now.
    void PauseWith(int lives, float timer)
    {
        // Lives and timer are set before the pause, since the pause is what stores them together
        // with the exit time. The holder is told first, then the counter.
        holder->Lifes = lives;
        holder->RestLifeTimer = timer;
        holder->OnApplicationPause(true);
        counter->OnApplicationPause(true);
    }

    // Declaration order matters: the holder takes the clock and the counter takes the holder, so
    // members are built in that order and destroyed in reverse, with the counter going first.
    testing_support::EconomyStore store;
    testing_support::ManualEconomyClock clock;
    std::unique_ptr<InitScript> holder = std::make_unique<InitScript>(clock);
    std::unique_ptr<LIFESAddCounter> counter;
};

TEST_F(LIFESAddCounterTest, TimeAwayEarnsOneLifePerWholePeriod)
{
    struct Case {
        int lives;
        float timer;
        double awaySeconds;
        int expectedLives;
        float expectedTimer;
    };
    // A running timer is used up before whole periods count. With 100 s left and 2990 s away, the
    // first 100 s give life 6, three periods of 960 s give life 9, and the last 10 s leave 950 on
    // the timer. Reaching 10 lives sets the timer to 0 and drops any surplus.
    const Case cases[] = {
        {5, 0.0f, 1000, 6, 920.0f},        // one period and 40 s into the next
        {5, 0.0f, 4801, 10, 0.0f},         // more than 960 × 5: full
        {5, 0.0f, 2000, 7, 880.0f},        // two periods, not one
        {5, 100.0f, 50, 5, 50.0f},         // the running timer goes on
        {5, 100.0f, 100, 6, Period},       // exactly its end
        {5, 100.0f, 100 + 3 * 960 + 10, 9, 950.0f},
        {9, 0.0f, 3 * 960, 10, 0.0f},      // capped, the rest is dropped
        {10, 0.0f, 5000, 10, 0.0f},        // full already
        {3, 0.0f, 0, 3, Period},           // no time: the timer starts
    };
    // All rows share one holder, counter and clock. The clock keeps moving forward from row to
    // row, which is harmless because each pause records a new exit time.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, timer " << c.timer << ", away " << c.awaySeconds);
        PauseWith(c.lives, c.timer);
        clock.Advance(c.awaySeconds);
        holder->OnApplicationPause(false);
        counter->OnApplicationPause(false);
        // The resume call alone is not enough for these checks; an Update of zero seconds lets the
        // counter process the absence without adding frame time of its own.
        counter->Update(0.0f);
        EXPECT_EQ(holder->Lifes, c.expectedLives);
        EXPECT_FLOAT_EQ(holder->RestLifeTimer, c.expectedTimer);
        EXPECT_EQ(store.OnDisk()->GetInt("Lifes"), c.expectedLives);
    }
}

TEST_F(LIFESAddCounterTest, TimeAwayCountsAcrossARestart)
{
    // Six of ten lives go, leaving 4. The absence of 1790 s then covers the 800 s left (life 5),
    // one full period (life 6) and 30 s of the next, so 930 s remain.
    ASSERT_TRUE(holder->SpendLife(6));
    counter->Update(0.0f);       // starts the timer at a full period
    counter->Update(160.0f);     // 800 s left
    holder->OnApplicationPause(true);
    // The counter goes first because it works on the holder. Destroying both means the new pair
    // can know only what was stored.
    counter.reset();
    holder.reset();

    store.Reopen();
    clock.Advance(800 + 960 + 30);
    holder = std::make_unique<InitScript>(clock);
    holder->Awake();
    counter = std::make_unique<LIFESAddCounter>(*holder);
    // Still 4 after waking: loading restores the saved count, and the time away is added by the
    // counter's first Update.
    EXPECT_EQ(holder->Lifes, 4);
    counter->Update(0.0f);
    EXPECT_EQ(holder->Lifes, 6);
    EXPECT_FLOAT_EQ(holder->RestLifeTimer, 930.0f);
    EXPECT_EQ(store.OnDisk()->GetInt("Lifes"), 6);
}

TEST_F(LIFESAddCounterTest, TimeAwayIsCountedOnce)
{
    PauseWith(5, 0.0f);
    clock.Advance(1000);
    // Only the counter is told of the resume here. The 1000 s away give one life and 40 s of the
    // next period, hence the 920 s checked at the end.
    counter->OnApplicationPause(false);
    counter->Update(0.0f);
    ASSERT_EQ(holder->Lifes, 6);

    counter->OnEnable();         // shown again, say after a panel closed
    counter->Update(0.0f);
    counter->OnApplicationPause(false);
    counter->Update(0.0f);
    EXPECT_EQ(holder->Lifes, 6);
    EXPECT_FLOAT_EQ(holder->RestLifeTimer, 920.0f);
    EXPECT_EQ(store.OnDisk()->GetString("DateOfExit"), "");  // a crash now would not count it again
}

TEST_F(LIFESAddCounterTest, AClockSetBackAddsNoTime)
{
    testing_support::LogCapture log;
    PauseWith(5, 500.0f);
    // Two hours backwards makes the time away negative. It must neither take lives nor lengthen
    // the timer, so both stay as they were at the pause.
    clock.Advance(-7200);
    counter->OnApplicationPause(false);
    counter->Update(0.0f);
    EXPECT_EQ(holder->Lifes, 5);
    EXPECT_FLOAT_EQ(holder->RestLifeTimer, 500.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "the clock is before the last exit"));
}

TEST_F(LIFESAddCounterTest, AnUnreadableExitTimeIsLoggedAndReset)
{
    testing_support::LogCapture log;
    holder->Lifes = 5;
    holder->RestLifeTimer = 500.0f;
    // Set directly on the holder, without a pause, so the next Update meets text it cannot parse.
    // It has to clear the text and still start the timer, keeping the lives and the 500 s.
    holder->DateOfExit = "the thirty-second of Smarch";
    counter->Update(0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the thirty-second of Smarch"));
    EXPECT_EQ(holder->Lifes, 5);
    EXPECT_FLOAT_EQ(holder->RestLifeTimer, 500.0f);
    EXPECT_EQ(holder->DateOfExit, "");
    EXPECT_TRUE(counter->IsTimerStarted());
}

TEST_F(LIFESAddCounterTest, FramesRunTheTimerAndAddALifeAtEachPeriodEnd)
{
    holder->Lifes = 8;
    counter->Update(0.0f);
    ASSERT_FLOAT_EQ(holder->RestLifeTimer, Period);
    // Leaves 0.5 s. The next frame of 1 s overshoots by 0.5 s, and that is carried into the new
    // period: 960 − 0.5 = 959.5. At the tenth life nothing is carried and the timer becomes 0.
    counter->Update(959.5f);
    EXPECT_EQ(holder->Lifes, 8);
    counter->Update(1.0f);
    EXPECT_EQ(holder->Lifes, 9);
    EXPECT_FLOAT_EQ(holder->RestLifeTimer, Period - 0.5f);
    counter->Update(Period);
    EXPECT_EQ(holder->Lifes, 10);
    EXPECT_FLOAT_EQ(holder->RestLifeTimer, 0.0f);
    EXPECT_FALSE(counter->IsTextShown());
}

TEST_F(LIFESAddCounterTest, TheCountdownShowsMinutesOrHours)
{
    struct Case {
        float hoursSetting;
        float left;
        const char* text;
    };
    // Seconds are cut off, not rounded: 425.9 is 7 min 5.9 s and reads 07:05. With the hours
    // setting at 1, 4025 s is 3600 + 420 + 5 and reads 01:07:05.
    const Case cases[] = {{0.0f, 425.0f, "07:05"}, {0.0f, 425.9f, "07:05"}, {1.0f, 4025.0f, "01:07:05"}, {0.0f, 960.0f, "16:00"}, {0.0f, 0.0f, "00:00"}};
    holder->Lifes = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        holder->TotalTimeForRestLifeHours = c.hoursSetting;
        holder->RestLifeTimer = c.left;
        EXPECT_TRUE(counter->IsTextShown());
        EXPECT_EQ(counter->CountdownText(), c.text);
    }
}

class LIFESAddCounterSceneTest : public testing::Test {
protected:
    testing_support::ManualEconomyClock clock;
    testing_support::EconomyScene scene{clock};
};

TEST_F(LIFESAddCounterSceneTest, TheCountdownTextShowsTheTimeLeftWhileLivesAreMissing)
{
    struct Case {
        const char* name;
        int lives;
        float hoursSetting;
        float left;
        bool shown;
        const char* text;
    };
    // The extra half second gives the frame room: up to 0.5 s may pass and the text still reads
    // 05.
    const Case cases[] = {
        {"minutes and seconds", 5, 0.0f, 425.5f, true, "07:05"},
        {"hours, minutes and seconds", 5, 1.0f, 4025.5f, true, "01:07:05"},
        {"lives full: the text stays off", 10, 0.0f, 425.5f, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Start("map");
        engine::Text* countdown = scene.Countdown();
        ASSERT_NE(countdown, nullptr);
        ASSERT_FALSE(countdown->IsEnabled());
        InitScript& holder = scene.Holder();
        holder.Lifes = c.lives;
        holder.TotalTimeForRestLifeHours = c.hoursSetting;
        holder.RestLifeTimer = c.left;
        scene.Frame();
        EXPECT_EQ(countdown->IsEnabled(), c.shown);
        EXPECT_EQ(countdown->text, c.text);
        scene.Stop();
        // Each row starts the scene again, so the stored state is wiped and saved to keep one
        // row's lives from loading into the next.
        engine::Prefs::DeleteAll();
        ASSERT_TRUE(engine::Prefs::Save());
    }
}

TEST_F(LIFESAddCounterSceneTest, ARestartAfterAPauseCountsTheTimeAwayOnce)
{
    scene.Start("map");
    // This reference belongs to the first start of the scene; after the restart the holder is
    // fetched again.
    InitScript& holder = scene.Holder();
    ASSERT_TRUE(holder.SpendLife(6));
    ASSERT_TRUE(holder.ChangeItemCount(BoostType::AimBoost, 2));
    scene.Frame();  // the counter starts its timer at a full period
    ASSERT_FLOAT_EQ(holder.RestLifeTimer, Period);
    holder.RestLifeTimer = 800.0f;
    scene.World().NotifyPause(true);
    scene.Stop();

    clock.Advance(800 + 960 + 30);
    scene.Start("map");
    EXPECT_EQ(scene.Holder().Lifes, 6);
    EXPECT_FLOAT_EQ(scene.Holder().RestLifeTimer, 930.0f);
    const engine::Text* countdown = scene.Countdown();
    ASSERT_NE(countdown, nullptr);
    // 930 s is 15 min 30 s, so the text is already up to date once the scene has started.
    EXPECT_EQ(countdown->text, "15:30");
    EXPECT_EQ(scene.Holder().BoostTypeSwitch(BoostType::AimBoost), 2);
    EXPECT_EQ(scene.store.OnDisk()->GetInt("Lifes"), 6);

    scene.World().NotifyPause(false);  // a resume without time away adds nothing more
    scene.Frame();
    EXPECT_EQ(scene.Holder().Lifes, 6);
}

} // namespace
