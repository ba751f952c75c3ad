/*
 * Times offscreen frames of a world holding 330 bubble sprites, once upright and once with the
 * whole grid turned. GridScene builds the renderer, the world, the camera and the bubbles before
 * timing starts, and both benchmarks then repeat one drawn frame and one pixel read. When no
 * renderer can be made, its scene pointer stays null, and the benchmarks must test that before
 * they touch anything else.
 */
#include "engine/art/ArtPalette.h"
#include "engine/art/BubbleArt.h"
#include "engine/core/Log.h"
#include "engine/draw/Camera.h"
#include "engine/draw/SceneRenderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int Columns = 11;
constexpr int Rows = 30;
constexpr float ColumnStep = 0.67f;  // world units between bubbles, as the puzzle's grid
constexpr float RowStep = 0.58f;

// A full 11x30 grid of bubble sprites (six textures drawn by the art code) in view of a camera
// that shows all of them: each bubble about 47 design pixels wide.
struct GridScene {
    // Declaration order matters: members are destroyed in reverse, so the scene renderer goes
    // before the world and renderer it was built on, and the sprites' textures go before the
    // renderer that made them.
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::SceneRenderer> scene;
    // Not owned: the world made this object. It is the parent of the bubbles, so moving or turning
    // it carries them all.
    engine::SceneObject* grid = nullptr;

    explicit GridScene(benchmark::State& state)
    {
        engine::Log::SetStderrEnabled(false);
        renderer = engine::CreateOffscreenRenderer();
        if (!renderer) {
            state.SkipWithError("no offscreen renderer");
            return;
        }
        world = std::make_unique<engine::World>();
        scene = std::make_unique<engine::SceneRenderer>(*world, *renderer);
        engine::SceneObject& rig = world->CreateObject("Main Camera");
        rig.SetTag(engine::Camera::MainCameraTag);
        // The middle of the grid: odd rows reach 0.67 * 10.5 = 7.035, so x is 3.5175, and the last
        // row lies at -16.82, so y is -8.41.
        rig.SetPosition({ColumnStep * (Columns - 0.5f) / 2, -RowStep * (Rows - 1) / 2});
        // Half the view's height. The 18.2 units shown hold the 16.82 between first and last row
        // plus one 0.67 bubble.
        rig.AddComponent<engine::Camera>().SetOrthographicSize(9.1f);

        std::vector<engine::Sprite> sprites;
        for (const engine::BallHue hue : engine::ArtPalette::Hues) {
            // Texture pixels per world unit, chosen so that a bubble is exactly one column step
            // wide and neighbours in a row touch.
            sprites.push_back(engine::Sprite::Whole(engine::MakeBubble(*renderer, engine::ArtPalette::Ball(hue)),
                                                    engine::BubbleArtSize / ColumnStep));
        }
        grid = &world->CreateObject("-Ball");
        for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
                engine::SceneObject& ball = world->CreateObject("ball", grid);
                // Odd rows move right by half a step, 0.335, and rows go downwards from zero.
                ball.SetLocalPosition({ColumnStep * static_cast<float>(column) + (row % 2 ? ColumnStep / 2 : 0),
                                       -RowStep * static_cast<float>(row)});
                auto& sprite = ball.AddComponent<engine::SpriteRenderer>();
                // Consecutive bubbles take consecutive textures: row 1, column 0 is number 11, and
                // 11 % 6 picks texture 5.
                sprite.sprite = sprites[static_cast<std::size_t>(row * Columns + column) % sprites.size()];
                sprite.SetSortingLayerName("Ball");
            }
        }
    }
};

void BM_SpriteFrame11x30Bubbles(benchmark::State& state)
{
    GridScene grid(state);
    // The constructor has already reported the error, so returning is enough.
    if (!grid.scene) return;
    for (auto _ : state) {
        grid.scene->DrawFrame();
        benchmark::DoNotOptimize(grid.renderer->ReadPixel(360, 640));
    }
    state.SetItemsProcessed(state.iterations() * Columns * Rows);
}
BENCHMARK(BM_SpriteFrame11x30Bubbles)->Unit(benchmark::kMillisecond);

// The same grid turned a little, as on a rotating level: every sprite takes the rotated path.
void BM_SpriteFrame11x30BubblesTurned(benchmark::State& state)
{
    GridScene grid(state);
    if (!grid.scene) return;
    // Set on the parent alone; the 330 children keep their local positions and turn with it.
    grid.grid->SetLocalRotation(7);
    for (auto _ : state) {
        grid.scene->DrawFrame();
        benchmark::DoNotOptimize(grid.renderer->ReadPixel(360, 640));
    }
    state.SetItemsProcessed(state.iterations() * Columns * Rows);
}
BENCHMARK(BM_SpriteFrame11x30BubblesTurned)->Unit(benchmark::kMillisecond);

} // namespace
