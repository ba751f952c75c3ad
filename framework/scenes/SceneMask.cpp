/*
 * Turns the material's "_Step" into the radius of a round hole and paints the rest of the screen,
 * or paints nothing when fully open.
 */
#include "framework/scenes/SceneMask.h"

#include "engine/draw/DrawContext.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

void SceneMask::Draw(const engine::DrawContext& context)
{
    engine::Renderer& renderer = context.renderer;
    if (!material) return;
    const float open = std::clamp(material->GetFloat("_Step", OpenStep) / OpenStep, 0.0f, 1.0f);
    if (open >= 1.0f) return;
    constexpr float width = engine::Renderer::DesignWidth;
    constexpr float height = engine::Renderer::DesignHeight;
    // The opening grows from the centre until it reaches the corners.
    const float reach = std::sqrt(width * width + height * height) / 2 + 2;
    const float radius = reach * open;
    // A hole under one unit is treated as closed.
    if (radius < 1) {
        renderer.FillRect({0, 0, width, height}, color);
        return;
    }
    // The band is reach - radius thick: at "_Step" 7, open is 0.5 and the hole's radius is half of
    // reach.
    renderer.DrawCircle({width / 2, height / 2}, reach, color, reach - radius);
}
