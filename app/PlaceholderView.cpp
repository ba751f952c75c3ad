/*
 * Paints a two-colour gradient with a large title and a smaller note over it, all taken from the
 * view's public fields at each draw, so a changed field shows the next time it is drawn.
 */
#include "app/PlaceholderView.h"

#include "engine/draw/DrawContext.h"
#include "engine/render/Renderer.h"

void PlaceholderView::Draw(const engine::DrawContext& context)
{
    engine::Renderer& renderer = context.renderer;
    constexpr float width = engine::Renderer::DesignWidth;
    constexpr float height = engine::Renderer::DesignHeight;
    constexpr int bands = 32;
    for (int i = 0; i < bands; ++i) {
        // Reaches 1 at the last band, so both end colours appear unmixed.
        const float t = static_cast<float>(i) / (bands - 1);
        // Bands are one pixel taller than their share, to cover rounding gaps; the next band
        // paints over the excess.
        renderer.FillRect({0, height * i / bands, width, height / bands + 1}, engine::Lerp(top, bottom, t));
    }
    const engine::TextStyle heading{.fontSize = 84,
                                    .color = engine::Color{255, 255, 255, 255},
                                    .bold = true,
                                    .align = engine::TextAlign::Center,
                                    .outline = engine::TextOutline{.width = 3, .color = engine::Color{30, 40, 110, 255}}};
    renderer.DrawText(title, {width / 2, 520}, heading);
    const engine::TextStyle small{.fontSize = 32, .color = engine::Color{230, 240, 255, 255}, .align = engine::TextAlign::Center, .maxWidth = 600};
    renderer.DrawText(note, {width / 2, 660}, small);
}
