/*
 * Drives tweens through their handles and checks the values written, the order of callbacks and
 * the state the handle reports. Tests that need a running tween build their own world and step it
 * in quarter-second frames, so a one-second tween without delay ends exactly on its fourth frame.
 * The tweened number sits in a box whose accessors hold the box's address, so the box has to stay
 * in place while frames run.
 */
#include "engine/tween/Tween.h"

#include "tests/engine/tween/TweenTestWorld.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using tween_test::FloatBox;
using tween_test::TweenWorld;

TEST(TweenTest, AnEmptyHandleReadsEmptyAndIgnoresEverything)
{
    const Tween empty;
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_FALSE(empty.Target());
    empty.Pause();
    empty.Play();
    empty.Restart();
    empty.Complete();
    empty.Kill(true);
    // Should an empty handle ever call what it is given, FAIL() reports it.
    empty.OnComplete([] { FAIL(); });
}

TEST(TweenTest, PauseHoldsItAndPlayGoesOn)
{
    TweenWorld w;
    FloatBox box;
    const Tween tween = w.tweens.TweenFloat(box.Get(), box.Set(), 1, {.duration = 1, .ease = Ease::Linear});
    w.Frames(1);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    w.Frames(3);
    EXPECT_FLOAT_EQ(box.value, 0.25f);
    EXPECT_DOUBLE_EQ(tween.Elapsed(), 0.25);
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    // The 0.25 s from before the pause plus three frames make exactly 1 s; the three paused frames
    // count for nothing.
    w.Frames(3);
    EXPECT_EQ(box.value, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenTest, RestartReplaysFromTheSameStartValueWithItsDelay)
{
    TweenWorld w;
    FloatBox box{.value = 2};
    int starts = 0;
    const Tween tween = w.tweens.TweenFloat(box.Get(), box.Set(), 4, {.duration = 1, .delay = 0.25f, .ease = Ease::Linear})
                            .OnStart([&] { ++starts; });
    // 0.75 s less the 0.25 s delay is half the duration, so the value is halfway from 2 to 4.
    w.Frames(3);
    EXPECT_FLOAT_EQ(box.value, 3);
    // Pausing first shows that Restart also sets the tween playing again.
    tween.Pause();
    tween.Restart();
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(box.value, 2);  // back at the start value read the first time
    w.Frames(1);
    EXPECT_EQ(box.value, 2);  // the delay again
    w.Frames(2);
    EXPECT_FLOAT_EQ(box.value, 3);
    EXPECT_EQ(starts, 1);
}

TEST(TweenTest, CompleteJumpsToTheEndAndFiresOnCompleteOnce)
{
    struct Case {
        const char* name;
        engine::TweenDef def;
        // With yo-yo an odd number of cycles ends at 5 and an even number back at 1; the endless
        // tween is ended in its second.
        float end;
        // Step events over the tween's whole life, including cycles Complete jumps over: of three
        // cycles, one ends at 1 s and the jump reports the other two.
        int steps;
    };
    const Case cases[] = {
        {"plain", {.duration = 1}, 5, 1},
        {"in its delay", {.duration = 1, .delay = 3}, 5, 1},
        {"three yo-yo cycles", {.duration = 1, .loops = 3, .loopType = LoopType::YoYo}, 5, 3},
        {"endless, ends the running cycle", {.duration = 1, .loops = -1, .loopType = LoopType::YoYo}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        FloatBox box{.value = 1};
        std::vector<std::string> events;
        const Tween tween = w.tweens.TweenFloat(box.Get(), box.Set(), 5, c.def)
                                .OnStepComplete([&] { events.push_back("step"); })
                                .OnComplete([&] { events.push_back("complete"); })
                                .OnKill([&] { events.push_back("kill"); });
        w.Frames(5);  // 1.25 s: in the second cycle of the looping ones
        // The plain tween already ended at 1 s, so for it even the first Complete must add no
        // events.
        tween.Complete();
        tween.Complete();
        tween.Kill(true);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(box.value, c.end);
        std::vector<std::string> expected(static_cast<std::size_t>(c.steps), "step");
        expected.push_back("complete");
        expected.push_back("kill");
        EXPECT_EQ(events, expected);
        w.Frames(2);
        EXPECT_EQ(events, expected);
    }
}

TEST(TweenTest, KillStopsItWhereItIsOrCompletesIt)
{
    TweenWorld w;
    FloatBox stopped;
    FloatBox finished;
    std::vector<std::string> events;
    const Tween first = w.tweens.TweenFloat(stopped.Get(), stopped.Set(), 1, {.duration = 1, .ease = Ease::Linear})
                            .OnComplete([&] { events.push_back("first complete"); })
                            .OnKill([&] { events.push_back("first kill"); });
    const Tween second = w.tweens.TweenFloat(finished.Get(), finished.Set(), 1, {.duration = 1})
                             .OnComplete([&] { events.push_back("second complete"); });
    w.Frames(1);
    first.Kill();
    second.Kill(true);
    // Kill() skips OnComplete, while Kill(true) goes to the end value and fires it.
    EXPECT_EQ(events, (std::vector<std::string>{"first kill", "second complete"}));
    w.Frames(2);
    EXPECT_FLOAT_EQ(stopped.value, 0.25f);
    EXPECT_EQ(finished.value, 1);
}

TEST(TweenTest, ACallbackMayReplaceItselfOrCompleteItsOwnTween)
{
    TweenWorld w;
    FloatBox box;
    int updates = 0;
    std::vector<std::string> events;
    const Tween tween = w.tweens.TweenFloat(box.Get(), box.Set(), 1, {.duration = 2, .ease = Ease::Linear});
    // The handle is captured by copy and read again after the callback has replaced itself, so the
    // running callable must stay alive until it returns.
    tween.OnUpdate([&, tween] {
        ++updates;
        tween.OnUpdate([&] { events.push_back("replaced"); });  // frees the running callback
        tween.Complete();
    });
    tween.OnComplete([&] { events.push_back("complete"); });
    w.Frames(1);
    EXPECT_EQ(updates, 1);
    // Completing sends one last update, which already reaches the replacement, and then fires
    // OnComplete.
    EXPECT_EQ(events, (std::vector<std::string>{"replaced", "complete"}));
    EXPECT_EQ(box.value, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenTest, TheTargetIsTheObjectItChanges)
{
    TweenWorld w;
    engine::SceneObject& object = w.world.CreateObject("object");
    const Tween tween = w.tweens.Scale(object, 2, {.duration = 1});
    EXPECT_EQ(tween.Target(), object.Handle());
    FloatBox box;
    EXPECT_FALSE(w.tweens.TweenFloat(box.Get(), box.Set(), 1, {.duration = 1}).Target());
}
