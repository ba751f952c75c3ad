#pragma once
// A polyline in world space, drawn through the main camera as a strip of quads: its width and
// colour run from the start values to the end values along its length, and a texture, when
// given, is laid along it (stretched once, or repeated every tileLength units: the dotted aiming
// line). Positions are set by game code, typically every frame. A component; main thread.

#include "engine/core/Vector2.h"
#include "engine/draw/Drawable.h"
#include "engine/render/Color.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Texture;

class LineRenderer : public Drawable {
public:
    float startWidth = 0.1f;              // world units
    float endWidth = 0.1f;
    Color startColor = Color::White();    // multiplies the texture when there is one
    Color endColor = Color::White();
    std::shared_ptr<Texture> texture;     // none: plain colour
    float tileLength = 0;                 // world units per repeat of the texture; 0 stretches it
                                          // (at most MaxTiles repeats: shorter tiles are lengthened)
    static constexpr int MaxTiles = 4096;

    std::span<const Vector2> Positions() const { return positions; }
    std::size_t PositionCount() const { return positions.size(); }
    // World points, in order; fewer than two draw nothing.
    void SetPositions(std::span<const Vector2> points) { positions.assign(points.begin(), points.end()); }
    // The count grows with points at the origin or shrinks from the end.
    void SetPositionCount(std::size_t count) { positions.resize(count); }
    // The index must be below PositionCount().
    void SetPosition(std::size_t index, Vector2 point);

    bool IsWorldSpace() const override { return true; }
    void Draw(const DrawContext& context) override;

private:
    std::vector<Vector2> positions;
    std::vector<Vector2> screen;          // scratch for Draw, kept to reuse its memory
    std::vector<Vector2> miters;
    std::vector<float> distances;
};

} // namespace engine
