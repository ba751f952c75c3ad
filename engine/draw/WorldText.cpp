/*
 * Turns the em height in world units into a whole pixel font size through the camera, then hands
 * the text to the renderer, moving the anchor up by the measured height for middle and bottom
 * alignment.
 */
#include "engine/draw/WorldText.h"

#include "engine/draw/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void WorldText::Draw(const DrawContext& context)
{
    if (!context.camera || text.empty() || color.a == 0) {
        return;
    }
    const float pixels = size * std::abs(Object().LossyScale().y) * context.camera->PixelsPerUnit();
    // Fonts are rendered at whole pixel sizes; anything below one pixel is not worth drawing.
    if (!(pixels >= 1) || !std::isfinite(pixels)) {
        return;
    }
    // Capping before rounding keeps the value within int range however large the scale. Size 0.5
    // at scale -2 and 100 pixels per unit gives 100.
    const TextStyle style{.fontSize = static_cast<int>(std::lround(std::min(pixels, float{Renderer::DesignHeight}))),
                          .color = color,
                          .bold = bold,
                          .align = align,
                          .outline = outline};
    Vector2 anchor = context.camera->WorldToScreen(Object().Position());
    if (verticalAlign != TextVerticalAlign::Top) {
        const float height = context.renderer.MeasureText(text, style).y;
        anchor.y -= verticalAlign == TextVerticalAlign::Middle ? height * 0.5f : height;
    }
    context.renderer.DrawText(text, anchor, style);
}

} // namespace engine
