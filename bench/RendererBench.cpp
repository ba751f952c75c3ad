/*
 * Measures drawing on an offscreen renderer: filled circles alone, repeated texts alone, and both
 * in one frame. The scene is the same in each iteration, since the circles come from a fixed seed
 * and the texts from a constant table, so timings can be compared between runs. Each benchmark
 * makes its own renderer and returns before its loop if there is none.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using engine::Color;
using engine::Vector2;

struct Bubble {
    Vector2 center;
    Color color;
};

// Bubble-sized circles at fixed, seeded places in the design area.
std::vector<Bubble> MakeBubbles(int count)
{
    const std::array<Color, 5> palette{Color::FromRgba(0xe84a5fff), Color::FromRgba(0x2a9df4ff),
                                       Color::FromRgba(0x3ec46dff), Color::FromRgba(0xf7c531ff),
                                       Color::FromRgba(0x9b59b6ff)};
    std::mt19937 random(7);
    // With the radius of 28 used below, centres from 30 to 690 and 30 to 1250 keep each circle
    // between 2 and 718 across and 2 and 1278 down.
    std::uniform_real_distribution<float> x(30, 690);
    std::uniform_real_distribution<float> y(30, 1250);
    std::vector<Bubble> bubbles;
    for (int i = 0; i < count; ++i) {
        // Braced initialisers are evaluated left to right, so x takes its random number before y;
        // in a plain function call the order would be open. Colours go round the palette: bubble 7
        // gets entry 2.
        bubbles.push_back({{x(random), y(random)}, palette[static_cast<std::size_t>(i) % palette.size()]});
    }
    return bubbles;
}

constexpr std::array<std::string_view, 10> Labels{
    "Score 123", "Level 12", "Moves 25",   "Best 98765", "Coins 450",
    "网络连接失败!", "Combo x3", "Target 3/5", "Time 01:30", "Pause",
};

// Ten distinct HUD strings drawn five times each, half of them outlined: all cached after the
// first frame.
void DrawTexts(engine::Renderer& renderer)
{
    for (int i = 0; i < 50; ++i) {
        const std::string_view label = Labels[static_cast<std::size_t>(i) % Labels.size()];
        // Five columns, with every text 24 lower than the one before: i = 7 lands at x = 20 + 2 *
        // 140 = 300, y = 40 + 7 * 24 = 208.
        const Vector2 position{static_cast<float>(20 + (i % 5) * 140), static_cast<float>(40 + i * 24)};
        engine::TextStyle style{.fontSize = 28, .color = Color::White()};
        // The number of labels is even, so a label's index has the same parity as i and each label
        // is either outlined every time or never. That leaves ten text and style pairs to cache;
        // an odd number of labels would double the pairs.
        if (i % 2 == 1) {
            style.outline = engine::TextOutline{2};
        }
        renderer.DrawText(label, position, style);
    }
}

// Returns null after marking the benchmark as skipped; the caller must then return without
// entering its timing loop.
std::unique_ptr<engine::Renderer> MakeRenderer(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
    }
    return renderer;
}

void BM_OffscreenFrame500CirclesAnd50Texts(benchmark::State& state)
{
    std::unique_ptr<engine::Renderer> renderer = MakeRenderer(state);
    if (!renderer) {
        return;
    }
    const std::vector<Bubble> bubbles = MakeBubbles(500);
    for (auto _ : state) {
        renderer->BeginFrame(Color::FromRgba(0x1b2838ff));
        for (const Bubble& bubble : bubbles) {
            renderer->FillCircle(bubble.center, 28, bubble.color);
        }
        DrawTexts(*renderer);
        renderer->EndFrame();
        // The pixel is read back inside the timed loop, which the two benchmarks below do not do,
        // so this time is not simply the sum of theirs.
        benchmark::DoNotOptimize(renderer->ReadPixel(360, 640));
    }
}
BENCHMARK(BM_OffscreenFrame500CirclesAnd50Texts)->Unit(benchmark::kMillisecond);

void BM_Offscreen500Circles(benchmark::State& state)
{
    std::unique_ptr<engine::Renderer> renderer = MakeRenderer(state);
    if (!renderer) {
        return;
    }
    const std::vector<Bubble> bubbles = MakeBubbles(500);
    for (auto _ : state) {
        renderer->BeginFrame(Color::Black());
        for (const Bubble& bubble : bubbles) {
            renderer->FillCircle(bubble.center, 28, bubble.color);
        }
        renderer->EndFrame();
    }
}
BENCHMARK(BM_Offscreen500Circles)->Unit(benchmark::kMillisecond);

void BM_Offscreen50CachedTexts(benchmark::State& state)
{
    std::unique_ptr<engine::Renderer> renderer = MakeRenderer(state);
    if (!renderer) {
        return;
    }
    for (auto _ : state) {
        renderer->BeginFrame(Color::Black());
        DrawTexts(*renderer);
        renderer->EndFrame();
    }
}
BENCHMARK(BM_Offscreen50CachedTexts)->Unit(benchmark::kMillisecond);

} // namespace
