/*
 * Checks when timers fire, complete and leave the manager, with a world stepped by hand. Each
 * Steps call advances frames of 0.02 s, and Note writes entries such as "a@25" that tie an action
 * to its step. Tests compare this journal, so they cover order as well as timing.
 */
#include "framework/clock/ClockManager.h"

#include "engine/scene/Time.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Frames of exactly one fixed step each, so step k is frame k.
struct Fixture {
    // Declared before the world and so destroyed after it, since actions held by timers write
    // here.
    std::vector<std::string> journal;
    engine::World world;
    ClockManager& clocks = *ClockManager::Instance();
    int step = 0;
    Fixture() { world.Step(0); }  // starts the manager; no fixed step yet
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            ++step;
            world.Step(0.02);
        }
    }
    std::function<void()> Note(std::string what)
    {
        // The step is read when the action runs, not when it is made. The closure points to this
        // fixture, which must outlive it.
        return [this, what] { journal.push_back(what + "@" + std::to_string(step)); };
    }
};

} // namespace

TEST(ClockManagerTest, TwoHalfSecondTimersFireTogether)
{
    Fixture f;
    f.clocks.CreateTriggerClock(0.5f, f.Note("a"));
    f.clocks.CreateTriggerClock(0.5f, f.Note("b"));
    f.Steps(30);
    ASSERT_EQ(f.journal.size(), 2u);
    // Cutting the letter leaves "@25" or the like. 0.5 s is 25 steps of 0.02 s, and the float sum
    // may need one more.
    EXPECT_EQ(f.journal[0].substr(1), f.journal[1].substr(1));
    const int firedAt = std::stoi(f.journal[0].substr(2));
    EXPECT_GE(firedAt, 25);
    EXPECT_LE(firedAt, 26);
}

TEST(ClockManagerTest, RepeatingTimerCompletesOnceAndIsRemoved)
{
    Fixture f;
    auto clock = f.clocks.CreateRepeatClock(1.0f, f.Note("fire"), 3, false);
    clock->AddMethod2OnComplete(f.Note("done"));
    // Three repeats of 50 steps end near step 150; the extra steps would expose a fourth.
    f.Steps(160);
    ASSERT_EQ(f.journal.size(), 4u);
    // Completion comes in the same step as the last repeat.
    EXPECT_EQ(f.journal[3], "done" + f.journal[2].substr(4));
    EXPECT_EQ(f.clocks.Count(), 0u);
    EXPECT_TRUE(clock->ReadyToDelete) << "the caller's reference is still good";
}

TEST(ClockManagerTest, FinishedTimerIsRemovedAtTheNextStepAndTheNextOneStillAdvances)
{
    Fixture f;
    auto first = f.clocks.CreateTriggerClock(0.02f, f.Note("first"));
    auto second = f.clocks.CreateContinueClock(10.0f, nullptr);
    f.Steps(1);
    EXPECT_TRUE(first->ReadyToDelete);
    EXPECT_EQ(f.clocks.Count(), 2u);
    f.Steps(1);
    EXPECT_EQ(f.clocks.Count(), 1u);
    // Two steps of 0.02 s: removing the first timer during the second step must not make the walk
    // skip this one.
    EXPECT_NEAR(second->GetRealTime(), 0.04f, 1e-6);
}

TEST(ClockManagerTest, CompleteClockOnAContinuousTimer)
{
    Fixture f;
    auto clock = f.clocks.CreateContinueClock(5.0f, f.Note("tick"));
    clock->AddMethod2OnComplete(f.Note("done"));
    f.Steps(2);
    // Runs the action once more and then the completion, at once and long before the 5 s are up.
    clock->CompleteClock();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"tick@1", "tick@2", "tick@2", "done@2"}));
}

TEST(ClockManagerTest, ImmediateRepeatFiresAtTheNextStep)
{
    Fixture f;
    f.clocks.CreateRepeatClock(1.0f, f.Note("fire"), -1, true);
    f.Steps(1);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"fire@1"}));
}

TEST(ClockManagerTest, ChangesFromInsideAStepAreSafe)
{
    testing_support::LogCapture log;
    Fixture f;
    std::shared_ptr<ContinueClock> victim;
    f.clocks.CreateTriggerClock(0.02f, [&] {
        f.journal.push_back("creator");
        f.clocks.CreateTriggerClock(0.0f, f.Note("created"));  // appended, advanced this step
        victim->DeleteClock();
    });
    // Assigned before any step, because the creator's action uses it through a reference. It is
    // deleted before its turn and never ticks.
    victim = f.clocks.CreateContinueClock(1.0f, f.Note("victim"));
    f.clocks.CreateTriggerClock(0.02f, [] { throw std::runtime_error("bad action"); });
    auto survivor = f.clocks.CreateRepeatClock(0.02f, f.Note("survivor"), -1, false);
    f.Steps(2);
    // The new timer is appended, so it runs after the survivor. The exception from the third timer
    // is logged and does not stop those behind it.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"creator", "survivor@1", "created@1", "survivor@2"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad action"));

    // Dispose from inside an action ends the walk cleanly.
    f.clocks.CreateTriggerClock(0.0f, [&] { f.clocks.Dispose(); });
    // The first step runs the Dispose, and the second shows that stepping still works afterwards.
    f.Steps(1);
    f.Steps(1);
    EXPECT_EQ(ClockManager::Instance()->Count(), 0u);
}

TEST(ClockManagerTest, TimersStopWhileTimeIsFrozen)
{
    Fixture f;
    f.clocks.CreateTriggerClock(0.1f, f.Note("late"));
    engine::Time::SetTimeScale(0);
    // At normal speed 20 steps make 0.4 s, well past the timer's 0.1 s.
    f.Steps(20);
    EXPECT_TRUE(f.journal.empty());
    engine::Time::SetTimeScale(1);
    f.Steps(7);  // 0.1 s is five steps of 0.02 s, give or take the float sum
    EXPECT_EQ(f.journal.size(), 1u);
}
