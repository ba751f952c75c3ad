#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using engine::Vector2;

// A dense board like the game's: 30 rows of 11 balls, each a static circle under a grid
// object, side walls, and one shot flying up through the gaps and bouncing about.
struct Board {
    engine::World world;
    std::unique_ptr<engine::PhysicsWorld> physics = engine::PhysicsWorld::Attach(world, {.gravity = {0, 0}});
    engine::SceneObject* shot = nullptr;

    Board()
    {
        engine::SceneObject& grid = world.CreateObject("-Meshes");
        grid.SetPosition({0, 2});
        for (int row = 0; row < 30; ++row) {
            for (int column = 0; column < 11; ++column) {
                engine::SceneObject& ball = world.CreateObject("ball", &grid);
                const float shift = row % 2 == 0 ? 0.0f : 0.3f;
                ball.SetLocalPosition({-3.0f + shift + 0.6f * static_cast<float>(column), 0.52f * static_cast<float>(row)});
                ball.SetLayer(9);
                ball.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2DDef{.radius = 0.3f});
            }
        }
        for (const float x : {-3.6f, 3.6f}) {
            engine::SceneObject& wall = world.CreateObject("border");
            wall.SetPosition({x, 8});
            wall.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {0.2f, 20}, .material = {.bounciness = 1}});
        }
        shot = &world.CreateObject("shot");
        shot->SetPosition({0, -4});
        shot->SetLayer(17);
        shot->AddComponent<engine::CircleCollider2D>(engine::CircleCollider2DDef{.radius = 0.3f, .material = {.bounciness = 1}});
        shot->AddComponent<engine::Rigidbody2D>(engine::Rigidbody2DDef{
            .gravityScale = 0, .collisionDetection = engine::CollisionDetectionMode2D::Continuous, .velocity = {6, 15}});
    }
};

// One fixed step of the board with the shot in flight: scene sync, Box2D, write-back, contacts.
void PhysicsStepDenseBoardOneShot(benchmark::State& state)
{
    Board board;
    for (int i = 0; i < 5; ++i) board.physics->Simulate(0.02f);
    int steps = 0;
    for (auto _ : state) {
        board.physics->Simulate(0.02f);
        // Keep the shot flying in open space below the board rather than resting on it.
        if (++steps % 20 == 0) {
            state.PauseTiming();
            board.shot->SetPosition({0, -4});
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PhysicsStepDenseBoardOneShot)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every ball of the board within radius 1 of a point, as the flood fill asks many times a shot.
void OverlapCircleInDenseBoard(benchmark::State& state)
{
    Board board;
    board.physics->Simulate(0.02f);
    const engine::LayerMask balls = engine::PhysicsLayers::MaskOf(9);
    for (auto _ : state) benchmark::DoNotOptimize(board.physics->OverlapCircleAll({0.3f, 6}, 1, balls));
}
BENCHMARK(OverlapCircleInDenseBoard)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A ray up through the board, all hits sorted, as the shot's cell preparation casts.
void RaycastThroughDenseBoard(benchmark::State& state)
{
    Board board;
    board.physics->Simulate(0.02f);
    const engine::LayerMask balls = engine::PhysicsLayers::MaskOf(9);
    for (auto _ : state) benchmark::DoNotOptimize(board.physics->RaycastAll({0.1f, -4}, {0.2f, 1}, 10000, balls));
}
BENCHMARK(RaycastThroughDenseBoard)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
