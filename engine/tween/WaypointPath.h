#pragma once
// The geometry of a path move: a polyline or a Catmull-Rom curve through points, walked by a
// progress 0..1 either at constant speed (measured along sampled lengths) or with the same time
// for every segment. A plain value, built once when the tween starts.

#include "engine/core/Vector2.h"
#include "engine/tween/TweenDef.h"

#include <cstddef>
#include <vector>

namespace engine {

class WaypointPath {
public:
    WaypointPath() = default;
    // Consecutive equal points are dropped (a path may repeat its start point).
    WaypointPath(const std::vector<Vector2>& points, PathKind kind, bool constantSpeed, int resolution);

    // The point at progress t, clamped to 0..1; exactly the first and last point at the ends.
    Vector2 Evaluate(float t) const;
    // The measured length (exact for a polyline).
    float Length() const { return lengths.empty() ? 0 : lengths.back(); }
    const std::vector<Vector2>& Points() const { return points; }

private:
    Vector2 SegmentPoint(std::size_t segment, float u) const;

    std::vector<Vector2> points;
    PathKind kind = PathKind::Linear;
    bool constantSpeed = true;
    int samplesPerSegment = 1;
    std::vector<float> lengths;  // length walked at each sample, from 0
};

} // namespace engine
