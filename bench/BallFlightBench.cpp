// One frame of play with a shot in flight over a dense board: the physics step (the shot's
// sensing against 330 resting balls), the ball's flight rules and every component's frame.

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"

#include "tests/support/BallStage.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 30 full rows of the six colours, with a pet to rescue so the level stays in play.
std::string DenseLevel()
{
    std::string text = "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 6\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n";
    for (int row = 0; row < 30; ++row) {
        for (int col = 0; col < 11; ++col) {
            const int kind = row == 0 && col == 5 ? 9 : 1 + (row * 5 + col * 3) % 6;
            text += std::to_string(kind) + (col < 10 ? " " : "\n");
        }
    }
    return text;
}

void BM_FrameWithShotInFlight(benchmark::State& state)
{
    testing_support::BallStage stage;
    stage.Start(DenseLevel());
    stage.Frames(90);  // the first scroll of the grid
    Ball& ball = stage.Launcher({0, -4.5f});
    stage.Frames(1);
    ball.target = {100, -4.5f, 0};
    ball.setTarget = true;
    ball._launched = true;
    for (auto _ : state) {
        // Kept in the empty band under the board, so it flies on and never lands.
        ball.Object().SetPosition({0, -4.5f});
        if (engine::Rigidbody2D* body = ball.Body()) body->SetVelocity({15, 0});
        stage.Frames(1);
        benchmark::DoNotOptimize(ball.IsFlying());
    }
    if (!ball.IsFlying()) state.SkipWithError("the shot stopped during the run");
}
BENCHMARK(BM_FrameWithShotInFlight)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The physics step alone on the same board, to tell its share of the frame from the rest.
void BM_PhysicsStepWithShotInFlight(benchmark::State& state)
{
    testing_support::BallStage stage;
    stage.Start(DenseLevel());
    stage.Frames(90);
    Ball& ball = stage.Launcher({0, -4.5f});
    stage.Frames(1);
    ball.target = {100, -4.5f, 0};
    ball.setTarget = true;
    ball._launched = true;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(stage.World());
    if (!physics) {
        state.SkipWithError("no physics");
        return;
    }
    for (auto _ : state) {
        ball.Object().SetPosition({0, -4.5f});
        if (engine::Rigidbody2D* body = ball.Body()) body->SetVelocity({15, 0});
        physics->Simulate(static_cast<float>(testing_support::BallStage::StepSeconds));
        benchmark::DoNotOptimize(ball.IsFlying());
    }
}
BENCHMARK(BM_PhysicsStepWithShotInFlight)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
