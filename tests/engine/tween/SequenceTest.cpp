/*
 * Lays tweens, gaps and callbacks out on one timeline and checks what fires, in which frame and in
 * which order, when it is played, looped, nested, completed or killed. A frame is a quarter of a
 * second unless a test passes its own length, so an event at 1.5 s belongs to frame 6. Tweens are
 * made by the world's runner and handed to a sequence before the first frame; from then on the
 * sequence plays them.
 */
#include "engine/tween/Sequence.h"

#include "tests/engine/tween/TweenTestWorld.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Sequence;
using engine::Tween;
using engine::Vector2;
using tween_test::FloatBox;
using tween_test::TweenWorld;

namespace {

// Notes "frame:event" so a test can pin what happens in which frame and in which order.
struct Journal {
    std::vector<std::string> lines;
    int frame = 0;
    // The callback captures this and reads the frame when the event fires, so the journal must
    // stay in place and outlive it.
    std::function<void()> Note(const std::string& what)
    {
        return [this, what] { lines.push_back(std::to_string(frame) + ":" + what); };
    }
};

void RunFrames(TweenWorld& w, Journal& journal, int frames)
{
    for (int i = 0; i < frames; ++i) {
        // Counted up before the frame runs, so the first frame is 1 and 0 marks what happened
        // outside RunFrames.
        ++journal.frame;
        w.Frames(1);
    }
}

} // namespace

TEST(SequenceTest, AppendJoinIntervalInsertAndCallbacksKeepTheirTimes)
{
    TweenWorld w;
    Journal journal;
    FloatBox a, b, d, e;
    const engine::TweenDef second{.duration = 1, .ease = Ease::Linear};
    const auto make = [&](FloatBox& box, float duration, const std::string& name) {
        return w.tweens.TweenFloat(box.Get(), box.Set(), 1, {.duration = duration, .ease = Ease::Linear})
            .OnStart(journal.Note(name + " starts"))
            .OnComplete(journal.Note(name + " ends"));
    };
    const Sequence sequence = w.tweens.CreateSequence();
    // The timeline in seconds: a from 0 to 1, b from 0 to 0.5, a gap to 1.5, the callback at 1.5,
    // d from 1.5 to 2.5, and e laid over it from 0.25 to 0.5. Join shares the start of the item
    // appended before it; this Insert does not lengthen the sequence.
    sequence.Append(make(a, 1, "a"))
        .Join(make(b, 0.5f, "b"))
        .AppendInterval(0.5f)
        .AppendCallback(journal.Note("callback"))
        .Append(make(d, second.duration, "d"))
        .Insert(0.25f, make(e, 0.25f, "e"));
    sequence.OnComplete(journal.Note("sequence ends"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    RunFrames(w, journal, 12);
    // An event falls in the frame whose end reaches its time: e starts at 0.25, the end of frame
    // 1, and d ends at 2.5, the end of frame 10. The last two frames add nothing.
    const std::vector<std::string> expected = {
        "1:a starts", "1:b starts", "1:e starts", "2:b ends", "2:e ends", "4:a ends",
        "6:callback", "6:d starts", "10:d ends",  "10:sequence ends",
    };
    EXPECT_EQ(journal.lines, expected);
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(d.value, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST(SequenceTest, ALongFramePlaysTheItemsInOrderEachFromWhereTheLastLeftIt)
{
    TweenWorld w;
    // Raises the cap on a frame's time, so the 5 s frame below passes whole and covers the 2.6 s
    // timeline at once.
    w.world.Clock().maximumDeltaTime = 10;
    SceneObject& banner = w.world.CreateObject("banner");
    banner.SetLocalPosition({1000, 0});
    std::vector<std::string> order;
    const Sequence sequence = w.tweens.CreateSequence();
    sequence.Append(w.tweens.MoveLocal(banner, {0, 0}, {.duration = 0.3f, .ease = Ease::OutBack}))
        .AppendInterval(2)
        .Append(w.tweens.MoveLocal(banner, {-2000, 0}, {.duration = 0.3f, .ease = Ease::InBack, .mode = engine::ValueMode::By})
                    .OnStart([&] { order.push_back("leave from " + std::to_string(static_cast<int>(banner.LocalPosition().x))); }));
    w.tweens.Scale(banner, {1, 0.2f}, {.duration = 0.3f});  // runs beside the sequence
    w.Frames(1, 5.0);
    // The By move reads its start when its turn comes, after the first move has landed. Read
    // earlier, it would leave from 1000 and end at -1000.
    EXPECT_EQ(order, (std::vector<std::string>{"leave from 0"}));
    EXPECT_EQ(banner.LocalPosition(), (Vector2{-2000, 0}));
    EXPECT_EQ(banner.LocalScale(), (Vector2{1, 0.2f}));
}

TEST(SequenceTest, LoopsReplayTheTimeline)
{
    struct Case {
        LoopType type;
        float atTwoAndAHalf;  // into the second cycle by half a second
        float atEnd;
        int callbacks;  // the callback between the two tweens, per forward cycle
    };
    // Half a second into the second cycle, Restart is replaying 1 to 2 and stands at 1.5, while
    // YoYo is coming back from 3 and stands at 2.5. Incremental gives the same numbers as Restart
    // for these absolute scales.
    const Case cases[] = {{LoopType::Restart, 1.5f, 3, 2}, {LoopType::YoYo, 2.5f, 1, 1}, {LoopType::Incremental, 1.5f, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TweenWorld w;
        SceneObject& bubble = w.world.CreateObject("bubble");
        int callbacks = 0;
        int steps = 0;
        const Sequence squash = w.tweens.CreateSequence({.loops = 2, .loopType = c.type});
        squash.Append(w.tweens.Scale(bubble, 2, {.duration = 1, .ease = Ease::Linear}))
            .AppendCallback([&] { ++callbacks; })
            .Append(w.tweens.Scale(bubble, 3, {.duration = 1, .ease = Ease::Linear}));
        squash.OnStepComplete([&] { ++steps; });
        w.Frames(10);
        EXPECT_FLOAT_EQ(bubble.LocalScale().x, c.atTwoAndAHalf);
        w.Frames(6);
        EXPECT_EQ(bubble.LocalScale().x, c.atEnd);
        EXPECT_EQ(callbacks, c.callbacks);
        // The step callback counts the backward cycle too, unlike the callback placed on the
        // timeline.
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(squash.IsActive());
    }
}

TEST(SequenceTest, AnEndlessYoYoSequenceBreathesUntilKilled)
{
    TweenWorld w;
    SceneObject& bubble = w.world.CreateObject("bubble");
    const Sequence breath = w.tweens.CreateSequence({.loops = -1, .loopType = LoopType::YoYo, .target = bubble.Handle()});
    breath.Append(w.tweens.Scale(bubble, {1.1f, 0.9f}, {.duration = 0.65f, .ease = Ease::Linear}))
        .Append(w.tweens.Scale(bubble, {0.9f, 1.1f}, {.duration = 0.65f, .ease = Ease::Linear}));
    // 400 frames of 1/60 s are about 6.7 s, a little over five cycles of 1.3 s, so the turns at
    // both ends are passed.
    for (int i = 0; i < 400; ++i) {
        w.Frames(1, 1.0 / 60.0);
        ASSERT_GE(bubble.LocalScale().x, 0.9f - 1e-4f);
        ASSERT_LE(bubble.LocalScale().x, 1.1f + 1e-4f);
    }
    EXPECT_TRUE(breath.IsPlaying());
    // Reaches the sequence through the target it was given; the scale then stays where it was
    // instead of jumping to an end.
    w.tweens.KillTweensOf(bubble);
    EXPECT_FALSE(breath.IsActive());
    const Vector2 held = bubble.LocalScale();
    w.Frames(2);
    EXPECT_EQ(bubble.LocalScale(), held);
    EXPECT_EQ(w.tweens.Count(), 0u);
}

TEST(SequenceTest, CallbacksAtTheStartAndTheEndFireOncePerCycle)
{
    TweenWorld w;
    FloatBox box;
    int atStart = 0;
    int atEnd = 0;
    const Sequence sequence = w.tweens.CreateSequence({.loops = 3});
    sequence.AppendCallback([&] { ++atStart; })
        .Append(w.tweens.TweenFloat(box.Get(), box.Set(), 1, {.duration = 0.5f}))
        .AppendCallback([&] { ++atEnd; });
    w.Frames(1);
    EXPECT_EQ(atStart, 1);
    EXPECT_EQ(atEnd, 0);
    // Eleven frames are 2.75 s in all, well past three cycles of 0.5 s, so a callback firing twice
    // where two cycles meet would show.
    w.Frames(10);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(atEnd, 3);
    // A sequence of callbacks alone takes no time: all of it runs in the first pass.
    int calls = 0;
    // Two callbacks in two cycles make four calls; the zero length must not keep the loops from
    // ending.
    w.tweens.CreateSequence({.loops = 2}).AppendCallback([&] { ++calls; }).AppendCallback([&] { ++calls; });
    w.Frames(1);
    EXPECT_EQ(calls, 4);
}

TEST(SequenceTest, CompleteRunsEverythingToTheEndInOrder)
{
    TweenWorld w;
    SceneObject& star = w.world.CreateObject("star");
    Journal journal;
    const Sequence fly = w.tweens.CreateSequence({.delay = 1});
    fly.Append(w.tweens.Scale(star, 5.5f, {.duration = 0.5f, .ease = Ease::OutElastic}).OnComplete(journal.Note("grown")))
        .AppendCallback(journal.Note("callback"))
        .Append(w.tweens.MoveLocal(star, {40, 60}, {.duration = 0.6f, .ease = Ease::InBack}))
        .Join(w.tweens.Rotate(star, 30, {.duration = 0.6f}))
        .Join(w.tweens.Scale(star, 1, {.duration = 0.6f}));
    fly.OnComplete(journal.Note("done"));
    w.Frames(1);
    // Only 0.25 s of the 1 s delay has passed. Complete skips the rest and plays the items in
    // timeline order, which is why the scale ends at 1, from the later tween, and not at 5.5.
    fly.Complete();
    // The frame number stays 0 because this test steps the world directly and not through
    // RunFrames.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"0:grown", "0:callback", "0:done"}));
    EXPECT_EQ(star.LocalPosition(), (Vector2{40, 60}));
    EXPECT_EQ(star.LocalRotation(), 30.0f);
    EXPECT_EQ(star.LocalScale(), (Vector2{1, 1}));
}

TEST(SequenceTest, KillingTheSequenceKillsItsTweensAndKillingOneLeavesTheRest)
{
    TweenWorld w;
    FloatBox first, second;
    std::vector<std::string> events;
    const Tween a = w.tweens.TweenFloat(first.Get(), first.Set(), 1, {.duration = 1, .ease = Ease::Linear})
                        .OnKill([&] { events.push_back("a killed"); });
    const Tween b = w.tweens.TweenFloat(second.Get(), second.Set(), 1, {.duration = 1, .ease = Ease::Linear});
    const Sequence sequence = w.tweens.CreateSequence();
    sequence.Append(a).Join(b).OnComplete([&] { events.push_back("sequence complete"); });
    w.Frames(1);
    // Tweens inside a sequence are played by it: their own controls do nothing.
    a.Pause();
    a.Complete();
    EXPECT_TRUE(a.IsPlaying());
    // Kill, unlike Pause and Complete, does reach a tween inside a sequence, and the sequence
    // plays on with what is left.
    b.Kill();
    EXPECT_FALSE(b.IsActive());
    w.Frames(1);
    EXPECT_FLOAT_EQ(first.value, 0.5f);
    EXPECT_FLOAT_EQ(second.value, 0.25f);
    sequence.Kill();
    // Killing the sequence fires OnKill on the tween still in it but does not count as completing.
    EXPECT_EQ(events, (std::vector<std::string>{"a killed"}));
    EXPECT_FALSE(a.IsActive());
    w.Frames(2);
    EXPECT_FLOAT_EQ(first.value, 0.5f);
    EXPECT_EQ(w.tweens.Count(), 0u);
}

TEST(SequenceTest, ObjectsGoingTakeTheirTweensOrTheWholeSequence)
{
    TweenWorld w;
    SceneObject& icon = w.world.CreateObject("icon");
    SceneObject& panel = w.world.CreateObject("panel");
    int panelCalls = 0;
    const Sequence show = w.tweens.CreateSequence();
    show.Append(w.tweens.Scale(icon, 2, {.duration = 1}).OnUpdate([&] { FAIL() << "the icon is gone"; }))
        .Join(w.tweens.Scale(panel, 2, {.duration = 1, .ease = Ease::Linear}).OnUpdate([&] { ++panelCalls; }));
    // The sequence has no target, so only the icon's own tween drops out and the panel's goes on.
    w.world.Destroy(&icon);
    w.Frames(2);
    EXPECT_TRUE(show.IsPlaying());
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.5f);

    const Sequence tied = w.tweens.CreateSequence({.target = panel.Handle()});
    FloatBox box;
    // The box has nothing to do with the panel; only the sequence's target ties this tween to it.
    tied.Append(w.tweens.TweenFloat(box.Get(), box.Set(), 1, {.duration = 1}).OnUpdate([&] { ++panelCalls; }));
    w.Frames(1);
    const int callsThen = panelCalls;
    w.world.Destroy(&panel);
    w.Frames(1);
    EXPECT_FALSE(tied.IsActive());
    EXPECT_FALSE(show.IsActive() && show.IsPlaying() && panelCalls != callsThen);
    EXPECT_EQ(panelCalls, callsThen);
}

TEST(SequenceTest, ASequenceCallbackMayKillItsOwnSequenceOrItsTweens)
{
    TweenWorld w;
    SceneObject& object = w.world.CreateObject("object");
    Sequence sequence = w.tweens.CreateSequence();
    int later = 0;
    // The sequence has no target of its own, so KillTweensOf takes the pending move but not the
    // sequence, and the last callback still comes at 1 s.
    sequence.Append(w.tweens.MoveLocal(object, {10, 0}, {.duration = 0.5f}))
        .AppendCallback([&] { w.tweens.KillTweensOf(object); })
        .Append(w.tweens.MoveLocal(object, {20, 0}, {.duration = 0.5f}).OnStart([&] { ++later; }))
        .AppendCallback([&] { ++later; });
    w.Frames(4);
    EXPECT_EQ(object.LocalPosition(), (Vector2{10, 0}));
    EXPECT_EQ(later, 1);  // the callback after the killed tween still runs; the tween does not

    Sequence self = w.tweens.CreateSequence();
    // self is captured by reference and already assigned when the callback runs. Killed at time 0,
    // the sequence also drops the second callback, due at the same moment.
    self.AppendCallback([&] { self.Kill(); }).AppendCallback([&] { ++later; });
    w.Frames(1);
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST(SequenceTest, SequencesNest)
{
    TweenWorld w;
    FloatBox box;
    Journal journal;
    const Sequence inner = w.tweens.CreateSequence();
    inner.Append(w.tweens.TweenFloat(box.Get(), box.Set(), 1, {.duration = 0.5f, .ease = Ease::Linear}))
        .AppendCallback(journal.Note("inner end"));
    const Sequence outer = w.tweens.CreateSequence({.loops = 2});
    outer.AppendInterval(0.25f).Append(inner).AppendCallback(journal.Note("outer end"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    RunFrames(w, journal, 6);
    // A cycle is 0.25 + 0.5 s, three frames. Both callbacks fall at its end, and the inner
    // sequence finishes its own before the outer one goes on.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"3:inner end", "3:outer end", "6:inner end", "6:outer end"}));
    EXPECT_EQ(box.value, 1);
}

TEST(SequenceTest, EmptyHandlesAddNothing)
{
    TweenWorld w;
    SceneObject& gone = w.world.CreateObject("gone");
    w.world.Destroy(&gone);
    const Sequence sequence = w.tweens.CreateSequence();
    // The first two appends get empty handles: they add no time and still return the sequence, so
    // the chain goes on and the 0.5 s is the interval alone.
    sequence.Append(w.tweens.Scale(gone, 2, {.duration = 1})).Append(Tween{}).AppendInterval(0.5f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    Sequence{}.Append(Tween{}).AppendCallback([] { FAIL(); });
    EXPECT_FLOAT_EQ(Sequence{}.Duration(), 0);
}

TEST(SequenceTest, ALoopingInnerSequencePlaysBackwardsInAYoYoOuterOne)
{
    TweenWorld w;
    FloatBox box{.value = 1};
    int innerEnds = 0;
    const Sequence inner = w.tweens.CreateSequence({.loops = 2});
    inner.Append(w.tweens.TweenFloat(box.Get(), box.Set(), 2, {.duration = 1, .ease = Ease::Linear}).OnComplete([&] {
        ++innerEnds;
    }));
    const Sequence outer = w.tweens.CreateSequence({.loops = 2, .loopType = LoopType::YoYo});
    outer.Append(inner);
    // Outward: 1 -> 2 twice; back: the same in reverse; each quarter second. Exactly between
    // the inner cycles the start of the later one shows.
    const float expected[] = {1.25f, 1.5f, 1.75f, 1, 1.25f, 1.5f, 1.75f, 2,
                              1.75f, 1.5f, 1.25f, 1, 1.75f, 1.5f, 1.25f, 1};
    // Two inner cycles of 1 s, played out and back, make 16 frames of 0.25 s.
    for (const float value : expected) {
        w.Frames(1);
        EXPECT_FLOAT_EQ(box.value, value);
    }
    EXPECT_EQ(innerEnds, 2);  // only while playing forward
    EXPECT_FALSE(outer.IsActive());
}
