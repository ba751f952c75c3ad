#include "engine/draw/LineRenderer.h"

#include "engine/draw/Camera.h"

#include "engine/core/Assert.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Sharp turns would throw a mitred corner far out; beyond this many half-widths it is cut.
constexpr float MiterLimit = 2;

Vector2 Normal(Vector2 from, Vector2 to)
{
    const Vector2 direction = (to - from).Normalized();
    return {-direction.y, direction.x};
}

// The offset of a joint per unit of half-width: along the bisector of the two segments' normals,
// long enough that both edges stay at the full half-width.
Vector2 Miter(Vector2 before, Vector2 after)
{
    const Vector2 sum = before + after;
    if (sum.SquaredLength() < 1e-6f) {
        return after;  // the line doubles back on itself
    }
    const Vector2 bisector = sum.Normalized();
    return bisector * std::min(1 / Dot(bisector, after), MiterLimit);
}

} // namespace

void LineRenderer::SetPosition(std::size_t index, Vector2 point)
{
    BUBBLES_ASSERT(index < positions.size());
    positions[index] = point;
}

void LineRenderer::Draw(const DrawContext& context)
{
    if (!context.camera || positions.size() < 2) {
        return;
    }
    const Camera& camera = *context.camera;
    const float pixelsPerUnit = camera.PixelsPerUnit();

    // Screen points without repeats (a zero-length piece has no direction), and the world
    // distance of each from the start.
    screen.clear();
    distances.clear();
    Vector2 previous = positions.front();
    for (const Vector2 point : positions) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            return;
        }
        if (!screen.empty() && Distance(point, previous) < 1e-6f) {
            continue;
        }
        distances.push_back(screen.empty() ? 0 : distances.back() + Distance(point, previous));
        screen.push_back(camera.WorldToScreen(point));
        previous = point;
    }
    const std::size_t count = screen.size();
    if (count < 2) {
        return;
    }
    miters.assign(count, Vector2{});
    miters.front() = Normal(screen[0], screen[1]);
    miters.back() = Normal(screen[count - 2], screen[count - 1]);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        miters[i] = Miter(Normal(screen[i - 1], screen[i]), Normal(screen[i], screen[i + 1]));
    }

    const float total = distances.back();
    const bool isTiled = texture && tileLength > 0 && std::isfinite(tileLength);
    const float tile = isTiled ? std::max(tileLength, total / MaxTiles) : total;
    // One end of a piece: `at` world units from the start, on segment `segment`.
    struct End {
        Vector2 left;
        Vector2 right;
        Color color;
    };
    const auto endAt = [&](std::size_t segment, float at) {
        const float along = distances[segment + 1] - distances[segment];
        const float f = std::clamp((at - distances[segment]) / along, 0.0f, 1.0f);
        const float t = at / total;
        const Vector2 center = Lerp(screen[segment], screen[segment + 1], f);
        const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t) * pixelsPerUnit;
        const Vector2 offset = Lerp(miters[segment], miters[segment + 1], f) * halfWidth;
        return End{center + offset, center - offset, Lerp(startColor, endColor, t)};
    };
    const auto drawPiece = [&](const End& from, const End& to, float fromU, float toU) {
        const std::array<QuadCorner, 4> corners{{
            {from.left, {fromU, 0}, from.color},
            {to.left, {toU, 0}, to.color},
            {to.right, {toU, 1}, to.color},
            {from.right, {fromU, 1}, from.color},
        }};
        context.renderer.DrawTexturedQuad(texture.get(), corners);
    };

    for (std::size_t segment = 0; segment + 1 < count; ++segment) {
        float at = distances[segment];
        const float end = distances[segment + 1];
        while (at < end) {
            // Pieces stop at tile boundaries, so each one maps to a single run of the texture.
            float tileIndex = std::floor(at / tile);
            if ((tileIndex + 1) * tile <= at) {
                tileIndex += 1;  // rounding put `at` just past the boundary it sits on
            }
            const float tileStart = tileIndex * tile;
            const float tileEnd = tileStart + tile;
            const float next = std::min(end, tileEnd);
            if (!(next > at)) {
                break;
            }
            const float fromU = std::clamp((at - tileStart) / tile, 0.0f, 1.0f);
            const float toU = next >= tileEnd ? 1.0f : std::clamp((next - tileStart) / tile, 0.0f, 1.0f);
            drawPiece(endAt(segment, at), endAt(segment, next), fromU, toU);
            at = next;
        }
    }
}

} // namespace engine
