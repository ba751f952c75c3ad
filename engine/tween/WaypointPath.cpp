/*
 * Turns a list of waypoints into a path that can be read at any progress. The constructor drops
 * repeats and fills a running table of chord lengths. Evaluate maps progress through that table,
 * or straight onto equal shares per segment, to a segment and a local 0..1 parameter, and
 * SegmentPoint computes the position there. Table and lookup must agree on one layout: entry
 * segment * samplesPerSegment + step.
 */
#include "engine/tween/WaypointPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

WaypointPath::WaypointPath(const std::vector<Vector2>& pathPoints, PathKind pathKind, bool isConstantSpeed,
                           int resolution)
    : kind(pathKind), constantSpeed(isConstantSpeed),
      samplesPerSegment(pathKind == PathKind::Linear ? 1 : std::max(1, resolution))
{
    for (const Vector2& point : pathPoints) {
        if (points.empty() || !(points.back() == point)) points.push_back(point);
    }
    // With fewer than two distinct points the table stays empty, so Length() is 0 and Evaluate
    // returns before it needs a segment.
    if (points.size() < 2) return;
    const std::size_t segments = points.size() - 1;
    lengths.reserve(segments * static_cast<std::size_t>(samplesPerSegment) + 1);
    lengths.push_back(0);
    Vector2 previous = points.front();
    for (std::size_t segment = 0; segment < segments; ++segment) {
        for (int step = 1; step <= samplesPerSegment; ++step) {
            const Vector2 at = step == samplesPerSegment
                                   ? points[segment + 1]
                                   : SegmentPoint(segment, static_cast<float>(step) / static_cast<float>(samplesPerSegment));
            lengths.push_back(lengths.back() + Distance(previous, at));
            previous = at;
        }
    }
}

Vector2 WaypointPath::Evaluate(float t) const
{
    if (points.empty()) return {};
    if (points.size() == 1 || t <= 0) return points.front();
    if (t >= 1) return points.back();
    const std::size_t segments = points.size() - 1;
    float along = 0;  // in segments: 1.5 is halfway along the second segment
    if (constantSpeed && Length() > 0) {
        const float distance = t * Length();
        const auto next = std::upper_bound(lengths.begin(), lengths.end(), distance);
        // Lengths {0, 10, 40} and distance 20 give next = 2, sample = 1, share = 10/30, so a
        // Linear path lands a third into its second segment. The min covers a distance that rounds
        // up to the full length, where upper_bound returns end().
        const std::size_t sample = std::min<std::size_t>(static_cast<std::size_t>(next - lengths.begin()), lengths.size() - 1) - 1;
        const float span = lengths[sample + 1] - lengths[sample];
        const float share = span > 0 ? (distance - lengths[sample]) / span : 0;
        along = (static_cast<float>(sample) + share) / static_cast<float>(samplesPerSegment);
    } else {
        along = t * static_cast<float>(segments);
    }
    // Rounding can bring along up to the segment count; the last segment then takes it with u = 1.
    const std::size_t segment = std::min(static_cast<std::size_t>(along), segments - 1);
    return SegmentPoint(segment, along - static_cast<float>(segment));
}

Vector2 WaypointPath::SegmentPoint(std::size_t segment, float u) const
{
    const Vector2 p1 = points[segment];
    const Vector2 p2 = points[segment + 1];
    if (kind == PathKind::Linear) return p1 * (1 - u) + p2 * u;
    // Uniform Catmull-Rom; the end points stand in for the missing neighbours.
    const Vector2 p0 = segment > 0 ? points[segment - 1] : p1;
    const Vector2 p3 = segment + 2 < points.size() ? points[segment + 2] : p2;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

} // namespace engine
