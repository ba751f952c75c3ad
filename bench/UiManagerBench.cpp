/*
 * Times a sample screen at three stages: painting its art, making it on first open, and showing it
 * again later. Both templates are registered with the world before the first OpenUi, which builds
 * the screen from them. UiManager is a single shared instance that outlives each benchmark's
 * world, so the runs dispose of it to keep their screens apart.
 */
#include "game/screens/MenuCanvasTemplate.h"
#include "game/screens/UiManager.h"
#include "game/screens/UiSampleScreen.h"
#include "game/screens/UiTag.h"

#include "engine/core/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Zelvor2::Ui::UiManager;
using Zelvor2::Ui::UiTag;

// Showing and hiding a screen that already exists: what every later open of a screen costs.
void BM_UiManagerReopenScreen(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    const std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer();
    engine::World world;
    Zelvor2::Ui::RegisterMenuCanvasTemplate(world.Templates());
    Zelvor2::Ui::RegisterSampleScreenTemplate(world.Templates(), *renderer, {.tag = UiTag::Notice});
    // Drops whatever an earlier run left in the shared manager, then asks for the instance anew.
    UiManager::Instance().Dispose();
    UiManager& manager = UiManager::Instance();
    // The first open builds the screen, so it stays outside the loop, which needs an open screen
    // to close.
    benchmark::DoNotOptimize(manager.OpenUi(UiTag::Notice));
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.CloseUi(UiTag::Notice));
        // Leaves the screen open, as the next pass expects.
        benchmark::DoNotOptimize(manager.OpenUi(UiTag::Notice));
    }
    // Runs while the world that holds the screens is still alive.
    manager.Dispose();
}
BENCHMARK(BM_UiManagerReopenScreen);

// Making the sample screen from its template on first open (its art is painted beforehand).
void BM_UiManagerFirstOpen(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    const std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer();
    engine::World world;
    Zelvor2::Ui::RegisterMenuCanvasTemplate(world.Templates());
    Zelvor2::Ui::RegisterSampleScreenTemplate(world.Templates(), *renderer, {.tag = UiTag::Notice});
    for (auto _ : state) {
        UiManager& manager = UiManager::Instance();
        benchmark::DoNotOptimize(manager.OpenUi(UiTag::Notice));
        state.PauseTiming();
        // Disposing makes the next open a first one again, and the frame after it lets pending
        // destruction finish. Both are cleanup and untimed.
        manager.Dispose();
        world.Step(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UiManagerFirstOpen);

// Painting the sample screen's art with cairo and turning it into textures.
void BM_SampleScreenArt(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    const std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer();
    for (auto _ : state) {
        // A new catalogue for each pass, as registering is what paints the art. Its destruction at
        // the end of the pass is timed too.
        engine::TemplateCatalog templates;
        Zelvor2::Ui::RegisterSampleScreenTemplate(templates, *renderer, {.tag = UiTag::Notice});
        benchmark::DoNotOptimize(templates);
    }
}
BENCHMARK(BM_SampleScreenArt);

} // namespace
