/*
 * Drives coroutine tasks through a real world, frame by frame, and checks when they resume, what
 * ends them and what gets logged. A task is started on a component, runs its first step inside
 * StartTask and then moves on only as the world steps. Where a task reports progress, it writes to
 * a journal or counter reached by reference, so a test can compare it before and after a number of
 * frames.
 */
#include "engine/tasks/Task.h"

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tasks/Waits.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Task;
using engine::World;

constexpr double Frame = 0.1;

struct Host : engine::Component {};

struct Fixture {
    // Declared before the world, so it is destroyed after it and outlives the tasks that write to
    // it.
    std::vector<std::string> journal;
    World world;
    Host& host = world.CreateObject("host").AddComponent<Host>();
    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i) world.Step(Frame);
    }
};

// The wait and the label are taken by value, which puts them in the coroutine frame and keeps them
// valid across the suspension. The journal is a reference and has to outlive the task.
Task Waiter(std::vector<std::string>& journal, engine::TaskWaitAwaiter wait, std::string label)
{
    journal.push_back(label + " begins");
    co_await std::move(wait);
    journal.push_back(label + " ends at frame " + std::to_string(engine::Time::FrameCount()));
}

} // namespace

TEST(TaskTest, EachWaitResumesWhenItShould)
{
    struct Case {
        const char* label;
        // A factory rather than a ready wait, so the wait is made in the case's own world, after
        // its first frame.
        engine::TaskWaitAwaiter (*make)();
        const char* expectedEnd;
    };
    // The tasks start at 0.1 s, so the 0.25 s wait is due at 0.35 s and frame 4, at 0.4 s, is the
    // first to reach it. A wait of 0 s still suspends and resumes with the next frame.
    const Case cases[] = {
        {"next frame", [] { return engine::WaitNextFrame(); }, "next frame ends at frame 2"},
        {"0.25 s", [] { return engine::WaitSeconds(0.25); }, "0.25 s ends at frame 4"},
        {"0 s", [] { return engine::WaitSeconds(0); }, "0 s ends at frame 2"},
        {"real 0.15 s", [] { return engine::WaitRealSeconds(0.15); }, "real 0.15 s ends at frame 3"},
        {"end of frame", [] { return engine::WaitEndOfFrame(); }, "end of frame ends at frame 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture f;
        f.world.Step(Frame);  // frame 1 has run; the task starts before frame 2
        f.host.StartTask(Waiter(f.journal, c.make(), c.label));
        ASSERT_EQ(f.journal.size(), 1u) << "the first step runs at once";
        f.Steps(5);
        ASSERT_EQ(f.journal.size(), 2u);
        EXPECT_EQ(f.journal[1], c.expectedEnd);
    }
}

TEST(TaskTest, WaitUntilAndAwaitingAnotherTask)
{
    Fixture f;
    bool open = false;
    // The captures live in the closure, not in the coroutine frame, so both lambdas are named
    // locals that outlast their tasks.
    auto inner = [&]() -> Task {
        f.journal.push_back("inner begins");
        co_await engine::WaitUntil([&] { return open; });
        f.journal.push_back("inner ends");
    };
    auto outer = [&]() -> Task {
        co_await inner();
        f.journal.push_back("outer resumes");
    };
    f.host.StartTask(outer());
    f.Steps(3);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"inner begins"}));
    open = true;
    // One frame is enough for both: the end of inner resumes outer within the same step.
    f.Steps(1);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"inner begins", "inner ends", "outer resumes"}));
    EXPECT_EQ(f.world.Tasks().Count(), 0u);
}

TEST(TaskTest, TimeScaleZeroHoldsScaledWaitsOnly)
{
    Fixture f;
    f.host.StartTask(Waiter(f.journal, engine::WaitSeconds(0.05), "scaled"));
    f.host.StartTask(Waiter(f.journal, engine::WaitRealSeconds(0.05), "real"));
    engine::Time::SetTimeScale(0);
    f.Steps(10);
    ASSERT_EQ(f.journal.size(), 3u);
    EXPECT_EQ(f.journal[2], "real ends at frame 1");
    engine::Time::SetTimeScale(1);
    f.Steps(1);
    EXPECT_EQ(f.journal.size(), 4u);
}

TEST(TaskTest, ATaskDiesWithItsOwner)
{
    struct Case {
        const char* label;
        void (*stop)(World&, Host&);
    };
    const Case cases[] = {
        {"object destroyed", [](World& w, Host& h) { w.Destroy(&h.Object()); }},
        {"component destroyed", [](World& w, Host& h) { w.Destroy(&h); }},
        {"object deactivated", [](World&, Host& h) { h.Object().SetActive(false); }},
        {"component disabled", [](World&, Host& h) { h.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture f;
        int ticks = 0;
        auto counter = [&]() -> Task {
            for (;;) {
                ++ticks;
                co_await engine::WaitNextFrame();
            }
        };
        f.host.StartTask(counter());
        f.Steps(2);
        // One tick inside StartTask and one for each of the two frames.
        EXPECT_EQ(ticks, 3);
        c.stop(f.world, f.host);
        f.Steps(3);
        EXPECT_EQ(ticks, 3);
        EXPECT_EQ(f.world.Tasks().Count(), 0u);
    }
}

TEST(TaskTest, AThrowingTaskIsLoggedAndEnds)
{
    testing_support::LogCapture log;
    Fixture f;
    auto thrower = []() -> Task {
        co_await engine::WaitNextFrame();
        throw std::runtime_error("broken step");
    };
    f.host.StartTask(thrower());
    f.Steps(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken step"));
    EXPECT_EQ(f.world.Tasks().Count(), 0u);
}

TEST(TaskTest, StopTaskFromInsideItself)
{
    Fixture f;
    int steps = 0;
    engine::TaskId id;
    auto selfStopping = [&]() -> Task {
        for (;;) {
            // The first pass runs inside StartTask, before id is assigned, so the stop has to wait
            // for the second. StopTask returns here and the body goes on to the co_await, from
            // which it is not resumed.
            if (++steps == 2) f.host.StopTask(id);
            co_await engine::WaitNextFrame();
        }
    };
    id = f.host.StartTask(selfStopping());
    f.Steps(4);
    EXPECT_EQ(steps, 2);
}

TEST(TaskTest, StartOnAnInactiveObjectIsRefused)
{
    testing_support::LogCapture log;
    Fixture f;
    f.host.Object().SetActive(false);
    EXPECT_FALSE(f.host.StartTask(Waiter(f.journal, engine::WaitNextFrame(), "x")));
    // Not even the first step ran, or the journal would hold "x begins".
    EXPECT_TRUE(f.journal.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inactive"));
}

TEST(TaskTest, AwaitablesHoldingSharedStateKeepItWhole)
{
    // A wait whose condition shares ownership of what it watches, built before the co_await.
    Fixture f;
    auto flag = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = flag;
    auto waiter = [](std::shared_ptr<bool> shared) -> Task {
        auto untilSet = engine::WaitUntil([shared] { return *shared; });
        co_await untilSet;
    };
    f.host.StartTask(waiter(flag));
    f.Steps(2);
    *flag = true;
    // From here on the owners are the coroutine's parameter and the condition inside the wait, and
    // both live in its frame.
    flag.reset();
    EXPECT_FALSE(watch.expired()) << "the waiting task still owns it";
    f.Steps(1);
    EXPECT_TRUE(watch.expired()) << "released once the task ended";
    EXPECT_EQ(f.world.Tasks().Count(), 0u);
}
