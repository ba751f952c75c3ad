/*
 * Checks that actions posted from other threads, or from the main thread, run on the thread that
 * steps the world, in posting order and no earlier than the next frame. The dispatcher is reached
 * through static calls, and each test creates a world before using it. The delayed calls at the
 * end are driven by the same frame steps.
 */
#include "framework/thread/MainThreadDispatcher.h"

#include "framework/thread/DelayToInvoke.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using VeskGames::Thread::MainThreadDispatcher;

TEST(MainThreadDispatcherTest, WorkFromThreadsRunsNextFrameInOrder)
{
    std::vector<std::string> journal;
    engine::World world;
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_EQ(MainThreadDispatcher::Instance()->Object().Name(), "MainThreadDispatcher");
    world.Step(0.1);

    // Joining the first thread before starting the second fixes the posting order, which the
    // expected journal relies on.
    std::thread first([&] { MainThreadDispatcher::Enqueue([&] { journal.push_back("first"); }); });
    first.join();
    std::thread second([&] { MainThreadDispatcher::Enqueue([&] { journal.push_back("second"); }); });
    second.join();
    EXPECT_TRUE(journal.empty());
    world.Step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST(MainThreadDispatcherTest, WorkPostedByWorkRunsInTheSameFrameAndAThrowDoesNotStopTheRest)
{
    testing_support::LogCapture log;
    std::vector<std::string> journal;
    engine::World world;
    MainThreadDispatcher::Instance();
    world.Step(0.1);
    // The queue holds outer, the throwing action and after. Running outer appends inner behind
    // them, so it comes last but still within this Step.
    MainThreadDispatcher::Enqueue([&] {
        journal.push_back("outer");
        MainThreadDispatcher::Enqueue([&] { journal.push_back("inner"); });
    });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("action failed"); });
    MainThreadDispatcher::Enqueue([&] { journal.push_back("after"); });
    world.Step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "after", "inner"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "action failed"));
    // The action that threw has left the queue too and isn't tried again.
    EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
}

TEST(MainThreadDispatcherTest, ManyProducersLoseNothing)
{
    // A plain int is enough: the producers only post, and every increment runs inside Step on the
    // main thread. The target is 4 threads times 250 posts, 1000.
    int ran = 0;
    engine::World world;
    MainThreadDispatcher::Instance();
    world.Step(0.1);
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        producers.emplace_back([&] {
            for (int i = 0; i < 250; ++i) MainThreadDispatcher::Enqueue([&] { ++ran; });
        });
    }
    while (ran < 1000) world.Step(0.01);  // the main thread drains while producers post
    for (auto& producer : producers) producer.join();
    // One more frame after the joins would reveal an action that ran twice.
    world.Step(0.01);
    EXPECT_EQ(ran, 1000);
}

TEST(DelayToInvokeTest, RunsAfterScaledSecondsOrNextFrame)
{
    std::vector<std::string> journal;
    engine::World world;
    world.Step(0.1);
    // With frames of 0.1, the 0.25 second delay is still open after the first frame and has passed
    // by the third, at 0.3.
    DelayToInvoke::StartDelayToInvokeDo([&] { journal.push_back("delayed"); }, 0.25f);
    DelayToInvoke::StartDelayToInvokeDoNextFrame([&] { journal.push_back("next"); });
    DelayToInvoke::StartDelayToInvokeDo(nullptr, 0.1f);  // waits and does nothing
    world.Step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"next"}));
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"next", "delayed"}));
    // The call with a null action has to finish as well, or its task would still be counted.
    EXPECT_EQ(world.Tasks().Count(), 0u);
}
