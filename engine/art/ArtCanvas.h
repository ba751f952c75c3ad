#pragma once
// A picture drawn in code: a width x height canvas (cairo image surface) with a few antialiased
// drawing helpers, turned into a texture once painted. Owns its surface; neither copied nor
// moved; main thread. Coordinates are canvas pixels from the top-left, y down; angles are
// degrees clockwise from +x.

#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/TextureData.h"

#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace engine {

class Renderer;
class Texture;

struct ColorStop {
    float offset;                         // 0..1 along the gradient
    Color color;
};

struct LinearGradient {
    Vector2 from;
    Vector2 to;
    std::vector<ColorStop> stops;
};

// Offset 0 is the inner circle (often a point: the focus), 1 the outer one.
struct RadialGradient {
    Vector2 innerCenter;
    float innerRadius = 0;
    Vector2 outerCenter;
    float outerRadius = 1;
    std::vector<ColorStop> stops;
};

using Paint = std::variant<Color, LinearGradient, RadialGradient>;

class ArtCanvas {
public:
    static constexpr int MaxSide = 4096;

    // Transparent. A side outside 1..MaxSide (or a cairo failure) is logged and makes a canvas
    // that ignores drawing and gives no texture.
    ArtCanvas(int width, int height);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsValid() const;

    // One pixel, straight alpha; transparent outside the canvas.
    Color Pixel(int x, int y) const;
    // Straight RGBA8 rows, top row first; empty for an invalid canvas.
    std::vector<std::uint8_t> ToRgba() const;
    // A texture of the picture (by default keeping a CPU copy for sampling); nullptr, logged,
    // when the canvas is invalid or the renderer refuses.
    [[nodiscard]] std::shared_ptr<Texture> ToTexture(Renderer& renderer, PixelCopy copy = PixelCopy::Keep) const;

    void FillCircle(Vector2 center, float radius, const Paint& paint);
    void FillEllipse(Vector2 center, Vector2 radii, float rotationDegrees, const Paint& paint);
    void StrokeCircle(Vector2 center, float radius, float lineWidth, const Paint& paint);
    // Round caps; from the first angle clockwise to the second.
    void StrokeArc(Vector2 center, float radius, float fromDegrees, float toDegrees, float lineWidth,
                   const Paint& paint);
    void FillRoundedRect(Rect rect, float radius, const Paint& paint);
    void StrokeRoundedRect(Rect rect, float radius, float lineWidth, const Paint& paint);
    // A closed polygon (non-zero winding); fewer than three points draw nothing.
    void FillPath(std::span<const Vector2> points, const Paint& paint);
    // Round joins and caps; fewer than two points draw nothing.
    void StrokePath(std::span<const Vector2> points, float lineWidth, const Paint& paint, bool closed = false);

    // Later drawing lands only inside the circle (and any earlier clip) until ResetClip.
    void ClipCircle(Vector2 center, float radius);
    void ResetClip();

private:
    struct Cairo;

    int width;
    int height;
    std::unique_ptr<Cairo> cairo;
};

} // namespace engine
