/*
 * Measures a canvas of 500 widgets as a whole frame and as layout alone, with an empty frame as
 * the baseline. Taking the empty frame from the whole one leaves the canvas's cost, and the layout
 * figure tells how much of that is not drawing. Each benchmark makes its own renderer and world,
 * and the widgets are built before timing starts, so no construction is counted.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/draw/SceneRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Places a child by a rectangle measured from its parent's top left corner with y going down. The
// transform's own y goes up, so y is negated: {4, 64, 60, 24} becomes position (4, -64) and size
// (60, 24).
engine::SceneObject& MakeElement(engine::World& world, engine::SceneObject& parent, engine::Rect at)
{
    engine::SceneObject& object = world.CreateObject("element", &parent);
    auto& transform = object.AddComponent<engine::RectTransform>();
    // Both anchors on the same point make sizeDelta the plain size; with anchors apart it would be
    // added to the distance between them.
    transform.anchorMin = {0, 1};
    transform.anchorMax = {0, 1};
    transform.pivot = {0, 1};
    transform.anchoredPosition = {at.x, -at.y};
    transform.sizeDelta = {at.width, at.height};
    return object;
}

// 100 cells covering the design area, each a sliced panel, an icon, a fill bar, a button and
// a label: 500 widgets.
engine::Canvas& MakeCanvas500(engine::World& world, engine::Renderer& renderer)
{
    // 16 by 16 pixels of four bytes, all opaque white, so the panel's tint appears unchanged. The
    // 100 panels share this one texture.
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 255);
    const engine::Sprite panelSprite = engine::Sprite::Whole(renderer.CreateTexture(16, 16, rgba));
    engine::SceneObject& root = world.CreateObject("canvas");
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& canvas = root.AddComponent<engine::Canvas>();
    for (int i = 0; i < 100; ++i) {
        // Ten columns of 72 and ten rows of 128 tile 720 by 1280. Cell 37 is column 7, row 3, at
        // (504, 384).
        const float x = static_cast<float>(i % 10) * 72;
        const float y = static_cast<float>(i / 10) * 128;
        // Inset by 2 on each side, which leaves a gap of 4 between neighbouring cells.
        engine::SceneObject& cell = MakeElement(world, root, {x + 2, y + 2, 68, 124});
        auto& panel = cell.AddComponent<engine::Image>();
        panel.sprite = panelSprite;
        // Borders of 4 on a 16 pixel sprite leave a middle of 8 to stretch, so each panel is drawn
        // in several pieces.
        panel.border = {4, 4, 4, 4};
        panel.type = engine::ImageType::Sliced;
        panel.color = engine::Color{40, 60, 120, 255};
        MakeElement(world, cell, {14, 6, 40, 40}).AddComponent<engine::Image>().color = engine::Color{230, 170, 40, 255};
        auto& bar = MakeElement(world, cell, {6, 52, 56, 10}).AddComponent<engine::Image>();
        bar.type = engine::ImageType::Filled;
        // From empty in the first column to 0.9 in the last, so the bars are cut at different
        // widths.
        bar.fillAmount = static_cast<float>(i % 10) / 10.0f;
        // Only the look of a button: it has no Button component, as nothing is pressed here.
        engine::SceneObject& button = MakeElement(world, cell, {6, 90, 56, 28});
        button.AddComponent<engine::Image>().color = engine::Color{60, 180, 80, 255};
        auto& label = MakeElement(world, cell, {4, 64, 60, 24}).AddComponent<engine::Text>();
        // Odd cells get Latin text and even ones Chinese, so glyphs of both kinds are laid out and
        // drawn.
        label.text = i % 2 ? "Lv " + std::to_string(i) : "关卡" + std::to_string(i);
        label.fontSize = 18;
        label.alignment = engine::TextAnchor::MiddleCenter;
    }
    return canvas;
}

// The whole frame: clear, layout, and every widget's pixels through the software backend.
void UiCanvas500(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    auto renderer = engine::CreateOffscreenRenderer();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::World world;
    engine::SceneRenderer scene(world, *renderer);
    // The returned canvas is not needed, because the scene renderer works from the world.
    MakeCanvas500(world, *renderer);
    for (auto _ : state) {
        scene.DrawFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(UiCanvas500)->Unit(benchmark::kMillisecond);

// The UI's own share: laying out the 500 widgets and listing them in draw order.
void UiLayout500(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    auto renderer = engine::CreateOffscreenRenderer();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::World world;
    // No frame is drawn here; the renderer serves only to make the panel texture.
    engine::Canvas& canvas = MakeCanvas500(world, *renderer);
    // Kept outside the loop so that its storage can be reused from pass to pass.
    std::vector<engine::UiElement> elements;
    for (auto _ : state) {
        canvas.CollectElements(elements);
        benchmark::DoNotOptimize(elements.data());
    }
}
BENCHMARK(UiLayout500)->Unit(benchmark::kMicrosecond);

// An empty frame of the same backend, for comparison: the clear and the frame's end alone.
void UiEmptyFrame(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    auto renderer = engine::CreateOffscreenRenderer();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::World world;
    engine::SceneRenderer scene(world, *renderer);
    for (auto _ : state) scene.DrawFrame();
}
BENCHMARK(UiEmptyFrame)->Unit(benchmark::kMillisecond);

} // namespace
