/*
 * Runs tweens on object transforms, floats and colours through a world and checks values and
 * callbacks frame by frame. A tween reads its start once its delay is over, advances as the world
 * steps (0.25 s a frame unless a test gives another length) and writes its exact end value in the
 * frame that reaches its duration. Handles refer to tweens the runner keeps, so they can still be
 * asked after the tween, its object or the whole world is gone, and then read as inactive.
 * Callbacks may kill, complete or make tweens during the runner's pass.
 */
#include "engine/tween/TweenRunner.h"

#include "tests/engine/tween/TweenTestWorld.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Tween;
using engine::TweenRunner;
using engine::ValueMode;
using engine::Vector2;
using tween_test::FloatBox;
using tween_test::TweenWorld;

TEST(TweenRunnerTest, TransformTweensLandExactlyOnTheirEndValuesOnTheLastFrame)
{
    struct Case {
        const char* name;
        double frameSeconds;
        float duration;
        int frames;  // the frame whose end reaches the duration
    };
    // These frame times do not add up neatly: three steps of 0.1 give just over 0.3 as a double,
    // while 0.3f widened to double is about 0.300000012 and so still larger. The tween must end on
    // the third frame all the same, not on a fourth.
    const Case cases[] = {{"60 fps", 1.0 / 60.0, 1, 60}, {"30 fps", 1.0 / 30.0, 0.5f, 15}, {"tenths", 0.1, 0.3f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w;
        SceneObject& parent = w.world.CreateObject("parent");
        // The parent's offset and scale must not show in the local results below.
        parent.SetLocalPosition({3, 7});
        parent.SetLocalScale({2, 2});
        SceneObject& object = w.world.CreateObject("object", &parent);
        object.SetLocalPosition({0.1f, 0.3f});
        object.SetLocalScale({0.7f, 0.7f});
        object.SetLocalRotation(12.5f);
        SceneObject& mover = w.world.CreateObject("mover");
        int completed = 0;
        const auto count = [&] { ++completed; };
        // OutBack overshoots, so one frame before the end the values are past their targets and
        // still have to come back.
        const engine::TweenDef def{.duration = c.duration, .ease = Ease::OutBack};
        w.tweens.MoveLocal(object, {-40.3f, 17.9f}, def).OnComplete(count);
        w.tweens.Scale(object, {1.3f, 0.55f}, def).OnComplete(count);
        w.tweens.Rotate(object, -33.3f, def).OnComplete(count);
        w.tweens.Move(mover, {123.4f, -56.7f}, def).OnComplete(count);

        w.Frames(c.frames - 1, c.frameSeconds);
        EXPECT_EQ(completed, 0);
        EXPECT_NE(object.LocalPosition(), (Vector2{-40.3f, 17.9f}));
        w.Frames(1, c.frameSeconds);
        EXPECT_EQ(completed, 4);
        // Compared exactly, because the end value itself has to arrive: start + (end - start) in
        // float can differ from it in the last bits.
        EXPECT_EQ(object.LocalPosition(), (Vector2{-40.3f, 17.9f}));
        EXPECT_EQ(object.LocalScale(), (Vector2{1.3f, 0.55f}));
        EXPECT_EQ(object.LocalRotation(), -33.3f);
        EXPECT_EQ(mover.Position(), (Vector2{123.4f, -56.7f}));
        EXPECT_EQ(w.tweens.Count(), 0u);
    }
}

TEST(TweenRunnerTest, WorldMoveUnderAParentEndsAtTheWorldPoint)
{
    TweenWorld w;
    SceneObject& parent = w.world.CreateObject("parent");
    parent.SetLocalPosition({100, 0});
    parent.SetLocalScale({2, 2});
    SceneObject& child = w.world.CreateObject("child", &parent);
    // The child starts at world (100, 0). In the parent's space the end is ((0 - 100) / 2, 50 / 2)
    // = (-50, 25), and the halfway point in the world is (50, 25).
    w.tweens.Move(child, {0, 50}, {.duration = 1, .ease = Ease::Linear});
    w.Frames(2);
    EXPECT_NEAR(child.Position().x, 50, 1e-3);
    EXPECT_NEAR(child.Position().y, 25, 1e-3);
    w.Frames(2);
    EXPECT_NEAR(child.Position().x, 0, 1e-3);
    EXPECT_NEAR(child.Position().y, 50, 1e-3);
}

TEST(TweenRunnerTest, ToByAndFromForms)
{
    struct Case {
        ValueMode mode;
        float atMaking;  // right after the tween is made
        float halfway;
        float end;
    };
    // With the box at 10 and a value of 5, To runs from 10 to 5 and By from 10 to 15. From writes
    // 5 at once and runs back to 10.
    const Case cases[] = {{ValueMode::To, 10, 7.5f, 5}, {ValueMode::By, 10, 12.5f, 15}, {ValueMode::From, 5, 7.5f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TweenWorld w;
        FloatBox box{.value = 10};
        w.tweens.TweenFloat(box.Get(), box.Set(), 5, {.duration = 1, .ease = Ease::Linear, .mode = c.mode});
        EXPECT_EQ(box.value, c.atMaking);
        w.Frames(2);
        EXPECT_FLOAT_EQ(box.value, c.halfway);
        w.Frames(2);
        EXPECT_EQ(box.value, c.end);
    }
}

TEST(TweenRunnerTest, DelayHoldsTheTweenAndItReadsItsStartWhenItBegins)
{
    TweenWorld w;
    FloatBox box{.value = 0};
    std::vector<std::string> events;
    w.tweens.TweenFloat(box.Get(), box.Set(), 10, {.duration = 1, .delay = 0.5f, .ease = Ease::Linear})
        .OnStart([&] { events.push_back("start at " + std::to_string(box.value)); });
    w.Frames(1);
    // Nothing is written during the delay, so other code can still change the value.
    EXPECT_EQ(box.writes, 0);
    box.value = 6;  // changed during the delay: the tween starts from here
    w.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start at 6.000000"}));
    w.Frames(2);
    EXPECT_FLOAT_EQ(box.value, 8);
    w.Frames(2);
    EXPECT_EQ(box.value, 10);
}

TEST(TweenRunnerTest, LoopsRestartYoYoAndIncremental)
{
    struct Case {
        LoopType type;
        float atOneAndAQuarter;
        float atEnd;
    };
    // A quarter into the second cycle, linear progress is 2.5 of 10. Restart shows 2.5, YoYo shows
    // 10 - 2.5 = 7.5, and Incremental, which goes on from where the first cycle ended, shows 10 +
    // 2.5 = 12.5.
    const Case cases[] = {{LoopType::Restart, 2.5f, 10}, {LoopType::YoYo, 7.5f, 0}, {LoopType::Incremental, 12.5f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TweenWorld w;
        FloatBox box;
        int steps = 0;
        int completes = 0;
        w.tweens.TweenFloat(box.Get(), box.Set(), 10, {.duration = 1, .ease = Ease::Linear, .loops = 2, .loopType = c.type})
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        w.Frames(2);
        EXPECT_FLOAT_EQ(box.value, 5);
        w.Frames(3);
        EXPECT_FLOAT_EQ(box.value, c.atOneAndAQuarter);
        EXPECT_EQ(steps, 1);
        w.Frames(3);
        EXPECT_EQ(box.value, c.atEnd);
        // The last cycle counts as a step as well as a completion.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
        w.Frames(4);
        EXPECT_EQ(box.value, c.atEnd);
        EXPECT_EQ(completes, 1);
    }
}

TEST(TweenRunnerTest, YoYoMirrorsTheEaseOnTheWayBack)
{
    TweenWorld w;
    FloatBox box;
    w.tweens.TweenFloat(box.Get(), box.Set(), 1, {.duration = 1, .ease = Ease::InQuad, .loops = 2, .loopType = LoopType::YoYo});
    w.Frames(1);
    const float outward = box.value;  // InQuad(0.25)
    // Seven frames in all are 1.75 s, which leaves 0.25 of the way back. Easing the return afresh
    // would give 1 - InQuad(0.75) = 0.4375 instead.
    w.Frames(6);
    EXPECT_FLOAT_EQ(outward, 0.0625f);
    EXPECT_FLOAT_EQ(box.value, outward);  // the way back passes the same points in reverse
}

TEST(TweenRunnerTest, EndlessLoopsRunUntilKilled)
{
    TweenWorld w;
    FloatBox box;
    int steps = 0;
    const Tween breathing = w.tweens.TweenFloat(box.Get(), box.Set(), 1,
                                                {.duration = 0.5f, .ease = Ease::Linear, .loops = -1, .loopType = LoopType::YoYo})
                                .OnStepComplete([&] { ++steps; });
    w.Frames(41);  // 10.25 s: 20 cycles done, a quarter into the 21st (outward again)
    EXPECT_TRUE(breathing.IsPlaying());
    EXPECT_EQ(steps, 20);
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    // Kill leaves the value where it is and does not jump to an end.
    breathing.Kill();
    w.Frames(1);
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    EXPECT_FALSE(breathing.IsActive());
}

TEST(TweenRunnerTest, RotationKeepsFullTurns)
{
    struct Case {
        float start;
        float value;
        ValueMode mode;
        float quarter, half, end;
    };
    // Angles are plain numbers here, neither wrapped nor shortened: 350 to 10 is a change of -340,
    // so a quarter of it gives 350 - 85 = 265.
    const Case cases[] = {
        {0, 720, ValueMode::By, 180, 360, 720},   // two whole turns
        {350, 10, ValueMode::To, 265, 180, 10},   // the long way round, as asked
        {90, -180, ValueMode::By, 45, 0, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TweenWorld w;
        SceneObject& wheel = w.world.CreateObject("wheel");
        wheel.SetLocalRotation(c.start);
        w.tweens.Rotate(wheel, c.value, {.duration = 1, .ease = Ease::Linear, .mode = c.mode});
        w.Frames(1);
        EXPECT_FLOAT_EQ(wheel.LocalRotation(), c.quarter);
        w.Frames(1);
        EXPECT_FLOAT_EQ(wheel.LocalRotation(), c.half);
        w.Frames(2);
        EXPECT_EQ(wheel.LocalRotation(), c.end);
    }
}

TEST(TweenRunnerTest, PunchesSwingAndReturnExactlyToTheStart)
{
    TweenWorld w;
    SceneObject& object = w.world.CreateObject("button");
    object.SetLocalPosition({10.1f, -3.3f});
    object.SetLocalScale({0.9f, 0.9f});
    object.SetLocalRotation(-15);
    const engine::TweenDef def{.duration = 0.5f, .ease = Ease::Linear};
    // The three punches act on different properties of one object and run together. Elasticity 0
    // keeps this swing on the punched side of the start, which the loop checks.
    w.tweens.PunchPosition(object, {0, 20}, def, {.vibrato = 5, .elasticity = 0});
    w.tweens.PunchScale(object, {0.2f, 0.2f}, def);
    w.tweens.PunchRotation(object, -40, def, {.vibrato = 10, .elasticity = 1});
    bool swungOut = false;
    // 29 of the 30 frames that make up 0.5 s; the last is run apart because the start values must
    // then be back exactly.
    for (int frame = 0; frame < 29; ++frame) {
        w.Frames(1, 1.0 / 60.0);
        swungOut = swungOut || object.LocalPosition().y > 0;
        EXPECT_GE(object.LocalPosition().y, -3.3f - 1e-4f);  // no elasticity: never below the start
    }
    EXPECT_TRUE(swungOut);
    w.Frames(1, 1.0 / 60.0);
    EXPECT_EQ(object.LocalPosition(), (Vector2{10.1f, -3.3f}));
    EXPECT_EQ(object.LocalScale(), (Vector2{0.9f, 0.9f}));
    EXPECT_EQ(object.LocalRotation(), -15.0f);
}

TEST(TweenRunnerTest, PathMovesPassTheirWaypointsAndEndOnTheLast)
{
    TweenWorld w;
    SceneObject& parent = w.world.CreateObject("launcher");
    parent.SetLocalPosition({100, 100});
    SceneObject& ball = w.world.CreateObject("ball", &parent);
    // The ball's own position repeats as the first waypoint, as the launcher passes it.
    const engine::PathDef path{.waypoints = {{0, 0}, {5, 10}, {10, 0}}, .kind = engine::PathKind::CatmullRom,
                               .constantSpeed = false, .local = true};
    w.tweens.MovePath(ball, path, {.duration = 1, .ease = Ease::Linear});
    w.Frames(2);
    EXPECT_NEAR(ball.LocalPosition().x, 5, 1e-4);
    EXPECT_NEAR(ball.LocalPosition().y, 10, 1e-4);
    w.Frames(2);
    EXPECT_EQ(ball.LocalPosition(), (Vector2{10, 0}));

    SceneObject& flyer = w.world.CreateObject("flyer", &parent);
    // In world space at constant speed: 60 down, then 30 across.
    w.tweens.MovePath(flyer, {.waypoints = {{100, 40}, {130, 40}}}, {.duration = 1, .ease = Ease::Linear});
    w.Frames(2);
    EXPECT_NEAR(flyer.Position().x, 100, 1e-3);
    EXPECT_NEAR(flyer.Position().y, 55, 1e-3);
    w.Frames(2);
    EXPECT_EQ(flyer.Position(), (Vector2{130, 40}));
}

TEST(TweenRunnerTest, FadesChangeOnlyTheAlphaAndColoursStayInRange)
{
    TweenWorld w;
    // The bytes are r, g, b, a, so alpha starts at 0x10 = 16, and halfway is 16 + 239 / 2 = 135.5,
    // rounded to 136.
    Color tint = Color::FromRgba(0x80402010);
    const auto get = [&] { return tint; };
    const auto set = [&](Color next) { tint = next; };
    // The fade has to read the current colour again when it writes; a copy kept from its start
    // would undo the change to red made below.
    w.tweens.Fade(get, set, 1, {.duration = 1, .ease = Ease::Linear});
    w.Frames(2);
    EXPECT_EQ(tint.a, 136);  // halfway from 16 to 255
    tint.r = 7;              // someone else recolours it meanwhile; the fade keeps that
    w.Frames(2);
    EXPECT_EQ(tint, (Color{7, 0x40, 0x20, 255}));

    Color shade = Color::White();
    w.tweens.TweenColor([&] { return shade; }, [&](Color next) { shade = next; }, Color{250, 0, 10, 0},
                        {.duration = 1, .ease = Ease::OutBack});
    // At half time OutBack gives about 1.088, which takes green to 255 - 277 = -22 before
    // clamping.
    for (int i = 0; i < 4; ++i) {
        w.Frames(1);
        EXPECT_GE(shade.r, 250);  // an overshooting ease clamps, it never wraps
    }
    EXPECT_EQ(shade, (Color{250, 0, 10, 0}));
}

TEST(TweenRunnerTest, UnscaledTweensRunWhenTimeIsStopped)
{
    TweenWorld w;
    w.world.Clock().timeScale = 0;
    FloatBox scaled;
    FloatBox unscaled;
    w.tweens.TweenFloat(scaled.Get(), scaled.Set(), 1, {.duration = 1, .ease = Ease::Linear});
    w.tweens.TweenFloat(unscaled.Get(), unscaled.Set(), 1, {.duration = 1, .ease = Ease::Linear, .unscaledTime = true});
    w.Frames(2);
    EXPECT_EQ(scaled.value, 0);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    // At double speed one frame gives the scaled tween 0.5 s and the unscaled one its usual 0.25
    // s.
    w.world.Clock().timeScale = 2;
    w.Frames(1);
    EXPECT_FLOAT_EQ(scaled.value, 0.5f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.75f);
}

TEST(TweenRunnerTest, KillAndCompleteByTarget)
{
    TweenWorld w;
    SceneObject& a = w.world.CreateObject("a");
    SceneObject& b = w.world.CreateObject("b");
    std::vector<std::string> events;
    const auto note = [&](std::string what) { return [&events, what] { events.push_back(what); }; };
    w.tweens.MoveLocal(a, {10, 0}, {.duration = 1, .ease = Ease::Linear}).OnKill(note("a move killed"));
    FloatBox alpha{.value = 1};
    // A float tween has no object of its own; the target in its def is what makes it count as one
    // of a's.
    w.tweens.TweenFloat(alpha.Get(), alpha.Set(), 0, {.duration = 1, .target = a.Handle()}).OnKill(note("a fade killed"));
    const Tween other = w.tweens.MoveLocal(b, {10, 0}, {.duration = 1, .ease = Ease::Linear});
    w.Frames(1);
    w.tweens.KillTweensOf(a);
    EXPECT_EQ(events, (std::vector<std::string>{"a move killed", "a fade killed"}));
    w.Frames(1);
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 2.5f);
    EXPECT_TRUE(other.IsPlaying());

    events.clear();
    // Made and completed with no frame in between, so completing also has to work on a tween that
    // has not begun.
    w.tweens.Scale(b, 3, {.duration = 1}).OnComplete(note("b scaled"));
    w.tweens.CompleteTweensOf(b);
    EXPECT_EQ(events, (std::vector<std::string>{"b scaled"}));
    EXPECT_EQ(b.LocalPosition(), (Vector2{10, 0}));
    EXPECT_EQ(b.LocalScale(), (Vector2{3, 3}));
    EXPECT_FALSE(other.IsActive());

    w.tweens.Rotate(a, 90, {.duration = 1});
    // With true, the tweens are taken to their end values before they are dropped.
    w.tweens.KillTweensOf(a, true);
    EXPECT_EQ(a.LocalRotation(), 90.0f);
    w.tweens.KillTweensOf(engine::ObjectHandle{});  // matches nothing, not the target-less tweens
}

TEST(TweenRunnerTest, ATweenDiesWithItsObjectAndNoCallbackTouchesIt)
{
    TweenWorld w;
    SceneObject& object = w.world.CreateObject("toast");
    const engine::ObjectHandle handle = object.Handle();
    int calls = 0;
    const auto count = [&] { ++calls; };
    FloatBox alpha{.value = 1};
    const Tween move = w.tweens.MoveLocal(object, {10, 0}, {.duration = 1, .loops = 3})
                           .OnUpdate(count).OnStepComplete(count).OnComplete(count).OnKill(count);
    const Tween fade = w.tweens.TweenFloat(alpha.Get(), alpha.Set(), 0, {.duration = 1, .target = handle})
                           .OnUpdate(count).OnKill(count);
    // A paused tween is not advanced, yet it has to go with its object like the two running ones.
    const Tween paused = w.tweens.Rotate(object, 90, {.duration = 1}).OnKill(count);
    paused.Pause();
    w.Frames(1);
    const int callsBefore = calls;
    const int writesBefore = alpha.writes;
    w.world.Destroy(&object);
    // From the Destroy call on, the object reads as going: the tweens are over at once.
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(paused.IsActive());
    w.Frames(2);
    EXPECT_FALSE(handle);
    // The tweens are dropped in silence: when the object goes, not even OnKill fires, unlike a
    // kill by hand.
    EXPECT_EQ(calls, callsBefore);
    EXPECT_EQ(alpha.writes, writesBefore);
    EXPECT_EQ(w.tweens.Count(), 0u);
    move.Complete();  // on an empty handle: nothing
    EXPECT_EQ(calls, callsBefore);
}

TEST(TweenRunnerTest, TweensOnAnObjectAlreadyGoingAreNotMade)
{
    TweenWorld w;
    SceneObject& object = w.world.CreateObject("going");
    w.world.Destroy(&object);
    // A transform tween, a float tween with a target and a sequence with a target are refused
    // alike: the handle is inactive and nothing stays in the runner.
    EXPECT_FALSE(w.tweens.Scale(object, 2, {.duration = 1}).IsActive());
    FloatBox box;
    EXPECT_FALSE(w.tweens.TweenFloat(box.Get(), box.Set(), 1, {.duration = 1, .target = object.Handle()}).IsActive());
    EXPECT_FALSE(w.tweens.CreateSequence({.target = object.Handle()}).IsActive());
    EXPECT_EQ(w.tweens.Count(), 0u);
}

TEST(TweenRunnerTest, ACallbackMayKillAnotherRunningTween)
{
    // The killer runs first in one case and second in the other.
    for (const bool killerFirst : {true, false}) {
        SCOPED_TRACE(killerFirst);
        TweenWorld w;
        FloatBox victimBox;
        FloatBox killerBox;
        int victimCalls = 0;
        Tween victim;
        const auto makeVictim = [&] {
            victim = w.tweens.TweenFloat(victimBox.Get(), victimBox.Set(), 1, {.duration = 1, .ease = Ease::Linear})
                         .OnUpdate([&] { ++victimCalls; });
        };
        if (!killerFirst) makeVictim();
        // victim is captured by reference, since in the killer-first case it is assigned only
        // after this callback is made.
        w.tweens.TweenFloat(killerBox.Get(), killerBox.Set(), 1, {.duration = 0.5f})
            .OnComplete([&] { victim.Kill(); });
        if (killerFirst) makeVictim();
        w.Frames(2);
        // Read here and not written as a number, because it depends on whether the victim had its
        // turn in this frame before it was killed.
        const float frozen = victimBox.value;
        const int callsThen = victimCalls;
        EXPECT_FALSE(victim.IsActive());
        w.Frames(2);
        EXPECT_EQ(victimBox.value, frozen);
        EXPECT_EQ(victimCalls, callsThen);
        EXPECT_EQ(w.tweens.Count(), 0u);
    }
}

TEST(TweenRunnerTest, CallbacksMayDestroyCompleteAndMakeTweensOfTheirOwnTarget)
{
    TweenWorld w;
    SceneObject& object = w.world.CreateObject("icon");
    std::vector<std::string> events;
    Tween follower;
    w.tweens.Scale(object, 2, {.duration = 0.5f}).OnComplete([&] {
        events.push_back("scaled");
        // Called from within the scale's own completion, which must not be completed a second
        // time: "scaled" appears once.
        w.tweens.CompleteTweensOf(object);  // finishes the move too, at once
        // Made after that call, so it is not completed with the rest.
        follower = w.tweens.Rotate(object, 90, {.duration = 0.5f, .ease = Ease::Linear});
        follower.OnComplete([&] {
            events.push_back("turned");
            w.world.Destroy(&object);
        });
    });
    w.tweens.MoveLocal(object, {0, 100}, {.duration = 5}).OnComplete([&] { events.push_back("moved"); });
    FloatBox glow;
    w.tweens.TweenFloat(glow.Get(), glow.Set(), 1, {.duration = 5, .target = object.Handle()}).OnUpdate([&] {
        events.push_back("glow");
    });
    w.Frames(2);
    // The first glow is from frame 1 and the rest from frame 2. The second glow is the update on
    // completion; that tween gets no further turn in the same pass.
    EXPECT_EQ(events, (std::vector<std::string>{"glow", "scaled", "moved", "glow"}));
    EXPECT_EQ(glow.value, 1);
    EXPECT_EQ(object.LocalPosition(), (Vector2{0, 100}));
    EXPECT_EQ(object.LocalScale(), (Vector2{2, 2}));
    EXPECT_EQ(object.LocalRotation(), 0.0f);  // made during the pass: starts with the next one
    w.Frames(1);
    EXPECT_FLOAT_EQ(object.LocalRotation(), 45);
    w.Frames(1);
    EXPECT_EQ(events.back(), "turned");
    w.Frames(1);
    EXPECT_EQ(w.tweens.Count(), 0u);
}

TEST(TweenRunnerTest, EachWorldHasItsOwnRunner)
{
    auto first = std::make_unique<engine::World>();
    TweenRunner& runner = TweenRunner::Of(*first);
    // The runner is found again, not made anew, so its address holds while the world lives.
    EXPECT_EQ(&TweenRunner::Of(*first), &runner);
    SceneObject& object = first->CreateObject("object");
    const Tween tween = runner.Scale(object, 2, {.duration = 1, .loops = -1});
    first->Step(0.25);
    EXPECT_TRUE(tween.IsActive());
    // Takes the runner and the object with it: from here on those two references dangle and only
    // the handle may be used.
    first.reset();
    EXPECT_FALSE(tween.IsActive());  // its runner went with its world

    engine::World second;
    TweenRunner& next = TweenRunner::Of(second);
    EXPECT_EQ(next.Count(), 0u);
    FloatBox box;
    next.TweenFloat(box.Get(), box.Set(), 1, {.duration = 0.5f, .ease = Ease::Linear});
    // Stepping the world is enough to advance its tweens; nothing calls the runner directly.
    second.Step(0.25);
    EXPECT_FLOAT_EQ(box.value, 0.5f);
}
