// The board questions of a settled shot over a dense board of one colour: the colour flood fill
// through every ball, and the floating-group search of every resting ball after the neighbour
// lists are refreshed (the work of one sweep, without its waits).

#include "game/core/Ball.h"
#include "game/core/mainscript.h"

#include "tests/support/BallStage.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// 20 full rows of red with a pet to rescue far right, so the level stays in play.
std::string RedLevel()
{
    std::string text = "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n";
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 11; ++col) text += std::string(row == 0 && col == 10 ? "9" : "3") + (col < 10 ? " " : "\n");
    }
    return text;
}

void BM_FloodFillOfAFullBoard(benchmark::State& state)
{
    testing_support::BallStage stage;
    stage.Start(RedLevel());
    stage.Frames(90);
    Square* corner = stage.Cell(0, 0);
    Ball* start = corner ? corner->Busy() : nullptr;
    if (!start) {
        state.SkipWithError("no ball in the corner");
        return;
    }
    std::vector<engine::ComponentHandle<Ball>> group;
    for (auto _ : state) {
        group.assign(1, start);
        start->CheckNextNearestColor(group, 0);
        benchmark::DoNotOptimize(group.data());
    }
    state.counters["balls"] = static_cast<double>(group.size());
}
BENCHMARK(BM_FloodFillOfAFullBoard)->Unit(benchmark::kMicrosecond);

void BM_SweepSearchOfAFullBoard(benchmark::State& state)
{
    testing_support::BallStage stage;
    stage.Start(RedLevel());
    stage.Frames(90);
    mainscript& controller = stage.Controller();
    std::vector<Ball*> balls;
    for (engine::SceneObject* tagged : stage.World().FindAllWithTag("Ball")) {
        if (Ball* ball = tagged->GetComponent<Ball>(); ball && !ball->IsEnabled()) balls.push_back(ball);
    }
    std::vector<engine::ComponentHandle<Ball>> group;
    for (auto _ : state) {
        controller.ConnectNearBallsGlobal();
        controller.controlArray.clear();
        for (Ball* ball : balls) {
            group.clear();
            benchmark::DoNotOptimize(ball->CheckNearestBall(group));
        }
    }
    state.counters["balls"] = static_cast<double>(balls.size());
}
BENCHMARK(BM_SweepSearchOfAFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace
