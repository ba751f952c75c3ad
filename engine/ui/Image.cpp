/*
 * Draws a sprite, or a plain colour block when there is none, in the manner the type selects.
 * DrawGraphic fades the colour once and drops invisible or empty placements, so the helpers it
 * hands over to can divide by the rect's size. Simple draws one stretched quad, Sliced up to nine
 * pieces, and Filled a cut-down rect or, for the radial method, a fan of slices.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

void Image::SetNativeSize()
{
    if (sprite.IsEmpty()) return;
    if (auto* transform = Object().GetComponent<RectTransform>()) {
        // Overwrites anchorMax, so an element whose anchors were apart loses that setting.
        transform->anchorMax = transform->anchorMin;
        transform->sizeDelta = {sprite.rect.width, sprite.rect.height};
    }
}

void Image::DrawGraphic(Renderer& renderer, const GraphicPlacement& placement)
{
    const Color tint = Faded(color, placement.alpha);
    // Tested after fading, so a fully faded canvas group skips the drawing just as a transparent
    // colour does.
    if (tint.a == 0 || placement.rect.width <= 0 || placement.rect.height <= 0) return;
    switch (type) {
    case ImageType::Sliced: DrawSliced(renderer, placement.rect, tint, placement.scale); return;
    case ImageType::Filled: DrawFilled(renderer, placement.rect, tint); return;
    case ImageType::Simple: break;
    }
    if (sprite.IsEmpty()) {
        renderer.FillRect(placement.rect, tint);
    } else {
        renderer.DrawTexture(*sprite.texture, placement.rect, {.source = sprite.rect, .tint = tint});
    }
}

void Image::DrawSliced(Renderer& renderer, Rect rect, Color tint, float scale)
{
    if (sprite.IsEmpty()) {
        renderer.FillRect(rect, tint);
        return;
    }
    const Rect& source = sprite.rect;
    // Corners keep their size in canvas units; when the rect is too small they shrink evenly.
    float left = border.left * scale;
    float right = border.right * scale;
    float top = border.top * scale;
    float bottom = border.bottom * scale;
    // Borders of 30 and 50 in a width of 40 give k = 0.5, so they become 15 and 25 and the middle
    // column vanishes. Each axis shrinks by itself, so corners may change their proportions.
    if (left + right > rect.width && left + right > 0) {
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > rect.height && top + bottom > 0) {
        const float k = rect.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // Source cuts use the border in texels, while the destination cuts below use it multiplied by
    // scale; that difference is what sizes the corners.
    const std::array<float, 4> sourceX{source.x, source.x + border.left, source.x + source.width - border.right,
                                       source.x + source.width};
    const std::array<float, 4> sourceY{source.y, source.y + border.top, source.y + source.height - border.bottom,
                                       source.y + source.height};
    // Edges on whole pixels, shared by neighbouring pieces: at fractional sizes (a scaling
    // window) pieces rounded one by one would leave seams between them.
    const auto snap = [](float at) { return std::round(at); };
    // Each inner edge is rounded once and used by the pieces on both sides: a rect at 10.4 with a
    // left border of 8.3 has its cut at 19 for the corner and the middle alike.
    const std::array<float, 4> destX{snap(rect.x), snap(rect.x + left), snap(rect.x + rect.width - right),
                                     snap(rect.x + rect.width)};
    const std::array<float, 4> destY{snap(rect.y), snap(rect.y + top), snap(rect.y + rect.height - bottom),
                                     snap(rect.y + rect.height)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect from{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                            sourceY[row + 1] - sourceY[row]};
            const Rect to{destX[column], destY[row], destX[column + 1] - destX[column], destY[row + 1] - destY[row]};
            // Skips pieces with no area, as with a zero border, and also a middle whose source
            // size turns negative because the borders together exceed the sprite.
            if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) continue;
            renderer.DrawTexture(*sprite.texture, to, {.source = from, .tint = tint});
        }
    }
}

void Image::DrawFilled(Renderer& renderer, Rect rect, Color tint)
{
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        DrawRadial(renderer, rect, tint, amount);
        return;
    }
    Rect to = rect;
    Rect from = sprite.rect;
    if (fillMethod == FillMethod::Horizontal) {
        to.width = rect.width * amount;
        // The source is cut by the same share as the destination, so the picture is uncovered
        // instead of squeezed.
        from.width = sprite.rect.width * amount;
    } else {
        // Bottom to top: keep the lower part.
        to.height = rect.height * amount;
        // The y axis points down, so the top edge moves: y 100, height 80 and amount 0.25 give
        // height 20 at y 160.
        to.y = rect.y + rect.height - to.height;
        from.height = sprite.rect.height * amount;
        from.y = sprite.rect.y + sprite.rect.height - from.height;
    }
    if (sprite.IsEmpty()) {
        renderer.FillRect(to, tint);
    } else {
        renderer.DrawTexture(*sprite.texture, to, {.source = from, .tint = tint});
    }
}

void Image::DrawRadial(Renderer& renderer, Rect rect, Color tint, float amount)
{
    // A fan around the centre, clockwise from straight up, each slice a degenerate quad whose
    // outer points lie on the rect's edge so the filled part covers the rect exactly.
    const Texture* texture = sprite.IsEmpty() ? nullptr : sprite.texture.get();
    const Vector2 center = rect.Center();
    const auto edgePoint = [&](float turn) {
        const float angle = turn * 2.0f * 3.14159265358979f;
        // Turn 0 points straight up, since y grows downwards, and turn 0.25 points right.
        const Vector2 direction{std::sin(angle), -std::cos(angle)};
        const float halfWidth = rect.width * 0.5f;
        const float halfHeight = rect.height * 0.5f;
        // Distance along the direction to the vertical sides; the smaller reach is the edge met
        // first. Near an axis the division would blow up, so a huge value takes that side out of
        // the choice: at turn 0.25 in a 200 by 100 rect, reachX = 100 wins.
        const float reachX = std::abs(direction.x) > 1e-6f ? halfWidth / std::abs(direction.x) : 1e30f;
        const float reachY = std::abs(direction.y) > 1e-6f ? halfHeight / std::abs(direction.y) : 1e30f;
        return center + direction * std::min(reachX, reachY);
    };
    const auto uvOf = [&](Vector2 point) {
        const float u = (point.x - rect.x) / rect.width;
        const float v = (point.y - rect.y) / rect.height;
        // Without a texture the coordinates are just the position within the rect. With one, they
        // are mapped into the sprite's texels and divided by the whole texture's size, as the
        // sprite may cover only part of it.
        if (!texture) return Vector2{u, v};
        const float width = static_cast<float>(texture->Width());
        const float height = static_cast<float>(texture->Height());
        return Vector2{(sprite.rect.x + u * sprite.rect.width) / width, (sprite.rect.y + v * sprite.rect.height) / height};
    };
    constexpr int slicesPerTurn = 64;
    // The slice count grows with the amount to keep slices about equally fine: 0.3 gives
    // ceil(19.2) = 20, and a tiny amount still gets one.
    const int slices = std::max(1, static_cast<int>(std::ceil(amount * slicesPerTurn)));
    // Each slice also passes through the nearest corner between its ends, so no corner is cut.
    const std::array<float, 5> cornerTurns{0.125f, 0.375f, 0.625f, 0.875f, 2.0f};
    for (int i = 0; i < slices; ++i) {
        // Both ends come from the index instead of a running sum, so one slice's end equals the
        // next one's start exactly and no gap opens between them.
        const float from = amount * static_cast<float>(i) / static_cast<float>(slices);
        const float to = amount * static_cast<float>(i + 1) / static_cast<float>(slices);
        float middle = (from + to) * 0.5f;
        for (float corner : cornerTurns) {
            if (corner > from && corner < to) middle = corner;
        }
        const Vector2 a = edgePoint(from);
        const Vector2 b = edgePoint(middle);
        const Vector2 c = edgePoint(to);
        renderer.DrawTexturedQuad(texture, {QuadCorner{center, uvOf(center), tint}, QuadCorner{a, uvOf(a), tint},
                                            QuadCorner{b, uvOf(b), tint}, QuadCorner{c, uvOf(c), tint}});
    }
}

} // namespace engine
