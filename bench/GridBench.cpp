// The playfield builder's costs: laying out a level (781 cells and its balls) and the
// neighbourhood queries the matching and the aiming ask many times per shot.

#include "game/core/GameSceneBuilder.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the whole life of a level scene: each iteration makes a new world, builds into it, steps
// once and tears it down, so the teardown counts too. Physics, declared after the world, is
// destroyed before it.
void BM_LayOutLevelOne(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        engine::World world;
        auto physics = engine::PhysicsWorld::Attach(world);
        world.Build([&] { BuildGameScene(world); });
        world.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(creatorBall::Instance());
    }
    LevelData::Reset();
}
BENCHMARK(BM_LayOutLevelOne)->Unit(benchmark::kMillisecond);

// Only the query is timed, over one scene built up front, with radius 1, 2 and 3. The builder and
// the cell at (10, 5) are dereferenced directly, so the level must provide both after its first
// step.
void BM_SquaresAround(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    auto physics = engine::PhysicsWorld::Attach(world);
    world.Build([&] { BuildGameScene(world); });
    world.Step(1.0 / 60.0);
    const creatorBall& builder = *creatorBall::Instance();
    const Square& cell = *builder.GetSquare(10, 5);
    const int radius = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(builder.GetSquaresAround(cell, radius));
    LevelData::Reset();
}
BENCHMARK(BM_SquaresAround)->Arg(1)->Arg(2)->Arg(3);

void BM_RowClearingWalk(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    auto physics = engine::PhysicsWorld::Attach(world);
    world.Build([&] { BuildGameScene(world); });
    world.Step(1.0 / 60.0);
    const creatorBall& builder = *creatorBall::Instance();
    // Both points have y = 2 and lie 20 units apart, from x = -5 to x = 15, so the walk follows
    // one horizontal line.
    for (auto _ : state) benchmark::DoNotOptimize(builder.GetSquares({-5, 2}, {15, 2}, true));
    LevelData::Reset();
}
BENCHMARK(BM_RowClearingWalk);

} // namespace
