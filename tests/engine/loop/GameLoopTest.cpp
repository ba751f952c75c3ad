/*
 * Drives a GameLoop over a World and an Input without a window and watches the effects from a
 * component. Watcher records the focus and pause callbacks it gets and draws one random number per
 * update, so its lists show which frames ran and what reached them. The seed, the clock and the
 * injected input are the things checked.
 */
#include "engine/loop/GameLoop.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Watcher : engine::Component {
    std::vector<bool> focus;
    std::vector<bool> pause;
    std::vector<int> draws;
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
    void OnApplicationPause(bool paused) override { pause.push_back(paused); }
    void Update() override { draws.push_back(engine::Random::Range(0, 1000)); }
};
} // namespace

TEST(GameLoopTest, HeadlessRunsAreRepeatable)
{
    std::vector<int> runs[2];
    for (auto& run : runs) {
        engine::World world;
        engine::Input input;
        engine::GameLoop loop(world, input);
        auto& watcher = world.CreateObject("w").AddComponent<Watcher>();
        EXPECT_EQ(loop.RunHeadless({.frames = 30, .frameSeconds = 0.05, .seed = 42}), 30);
        // 30 frames of 0.05 s make 1.5 s. The second pass expects the same, so time must start
        // again for each run.
        EXPECT_NEAR(engine::Time::TimeSinceStart(), 1.5, 1e-9);
        run = watcher.draws;
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0].size(), 30u);
}

TEST(GameLoopTest, InputReachesTheWorld)
{
    engine::World world;
    engine::Input input;
    engine::GameLoop loop(world, input);
    auto& watcher = world.CreateObject("w").AddComponent<Watcher>();
    loop.Frame(0.1);
    input.InjectFocus(false);
    input.InjectPause(true);
    loop.Frame(0.1);
    input.InjectFocus(true);
    input.InjectPause(false);
    loop.Frame(0.1);
    // Three frames ran but only two entries exist: the first frame had no change to report, and
    // each injected change is reported once.
    EXPECT_EQ(watcher.focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(watcher.pause, (std::vector<bool>{true, false}));
    input.InjectQuit();
    // The quit is injected before the run, so at most one of the 100 frames may still be played.
    EXPECT_LT(loop.RunHeadless({.frames = 100}), 2);
    EXPECT_TRUE(loop.IsQuitRequested());
}
