/*
 * Turns shapes into triangles by appending to one shared vertex array and two index lists. Lines
 * and rounded rectangles are first traced as an outline and handed to AddConvexFill, while circles
 * and rings are built from concentric vertex rings joined by AddStrip. CoreIndices sends a shape's
 * core to the opaque or the blended list by its alpha; fringes always go to the blended one.
 * Indices are absolute positions in the vertex array, so the three buffers are only valid
 * together.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float HalfFringe = ShapeMesh::FringeWidth * 0.5f;
// Points closer than this count as one, because an edge that short gives no dependable direction
// for its normal.
constexpr float MinPointDistance = 1e-3f;

bool IsFinite(Vector2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }
bool IsFinite(float value) { return std::isfinite(value); }

// Keeps the colour channels so that only alpha changes across a fringe; fading to transparent
// black would darken the edge.
Color Faded(Color color) { return {color.r, color.g, color.b, 0}; }

Color ScaledAlpha(Color color, float factor)
{
    return {color.r, color.g, color.b, Color::ToChannel(static_cast<float>(color.a) * factor)};
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The offset that moves both edges meeting at a corner out by one unit (the miter), limited so
// very sharp corners do not throw long spikes.
Vector2 MiterOffset(Vector2 previousNormal, Vector2 nextNormal)
{
    // The average of two unit normals gets shorter as the corner sharpens, and dividing by its
    // squared length makes up for it. Normals (1,0) and (0,1) average to (0.5,0.5), squared length
    // 0.5, giving (1,1), which is one unit out from both edges. The floor of 0.2 keeps the result
    // under about 2.24 units.
    const Vector2 average = (previousNormal + nextNormal) * 0.5f;
    const float squared = average.SquaredLength();
    // Nearly opposite normals cancel out and leave no usable direction, so one of them stands in.
    if (squared < 1e-6f) {
        return previousNormal;
    }
    return average / std::max(squared, 0.2f);
}

} // namespace

void ShapeMesh::Clear()
{
    vertices.clear();
    indices.clear();
    solidIndices.clear();
}

int ShapeMesh::CircleSegments(float radius)
{
    constexpr float tolerance = 0.2f;
    // Negated so that NaN lands here too. Tiny radii must not reach acos, whose argument would
    // fall below -1.
    if (!(radius > tolerance)) {
        return 8;
    }
    // A chord spanning twice this angle strays from its arc by radius * (1 - cos(step)), which is
    // set equal to the tolerance. Radius 10 gives acos(0.98), about 0.2, so pi / 0.2003 rounds up
    // to 16 segments.
    const float step = std::acos(1.0f - tolerance / radius);
    const int segments = static_cast<int>(std::ceil(std::numbers::pi_v<float> / step));
    return std::clamp(segments, 8, 256);
}

void ShapeMesh::AddConvexFill(std::span<const Vector2> points, Color color)
{
    cleaned.clear();
    for (const Vector2 point : points) {
        // One bad point drops the whole shape; nothing has been appended yet at this stage.
        if (!IsFinite(point)) {
            return;
        }
        if (cleaned.empty() || Distance(cleaned.back(), point) > MinPointDistance) {
            cleaned.push_back(point);
        }
    }
    // The last edge runs back to the first point, so an outline that repeats its start at the end
    // would have an edge without length.
    while (cleaned.size() > 1 && Distance(cleaned.front(), cleaned.back()) <= MinPointDistance) {
        cleaned.pop_back();
    }
    const int count = static_cast<int>(cleaned.size());
    if (count < 3) {
        return;
    }
    float doubledArea = 0;
    // The shoelace sum: its size is twice the area and its sign tells the winding. Points without
    // any area between them are rejected below.
    for (int i = 0; i < count; ++i) {
        doubledArea += Cross(cleaned[i], cleaned[(i + 1) % count]);
    }
    if (std::abs(doubledArea) < 1e-6f) {
        return;
    }
    // Outward normals point to the right of each edge for a positive area, to the left otherwise.
    const float side = doubledArea > 0 ? 1.0f : -1.0f;
    // Unit normal of the edge leaving point `from`. With a positive area, the edge (0,0) to (1,0)
    // gets (0,-1), away from an interior at larger y.
    const auto edgeNormal = [&](int from) {
        const Vector2 direction = (cleaned[(from + 1) % count] - cleaned[from]).Normalized();
        return Vector2{direction.y * side, -direction.x * side};
    };

    const int first = static_cast<int>(vertices.size());
    const Color faded = Faded(color);
    Vector2 previousNormal = edgeNormal(count - 1);
    // Each point yields two neighbouring vertices, the inner at first + 2i and the faded outer
    // right after it. The index loops below depend on that layout.
    for (int i = 0; i < count; ++i) {
        const Vector2 nextNormal = edgeNormal(i);
        const Vector2 offset = MiterOffset(previousNormal, nextNormal) * HalfFringe;
        vertices.push_back({cleaned[i] - offset, color});
        vertices.push_back({cleaned[i] + offset, faded});
        previousNormal = nextNormal;
    }
    // A fan from the first inner vertex, which covers the shape correctly only because it is
    // convex; five points give three triangles.
    std::vector<int>& core = CoreIndices(color);
    for (int i = 1; i + 1 < count; ++i) {
        core.insert(core.end(), {first, first + 2 * i, first + 2 * (i + 1)});
    }
    for (int i = 0; i < count; ++i) {
        const int inner = first + 2 * i;
        const int nextInner = first + 2 * ((i + 1) % count);
        indices.insert(indices.end(), {inner, nextInner, nextInner + 1, inner, nextInner + 1, inner + 1});
    }
}

// Returns the index of the ring's first vertex. The start point is not repeated at the end, so
// users wrap around with a modulo.
int ShapeMesh::AddCircleVertices(Vector2 center, float radius, int segments, Color color)
{
    const int first = static_cast<int>(vertices.size());
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float angle = step * static_cast<float>(i);
        vertices.push_back({center + Vector2{std::cos(angle), std::sin(angle)} * radius, color});
    }
    return first;
}

std::vector<int>& ShapeMesh::CoreIndices(Color color)
{
    return color.a == 255 ? solidIndices : indices;
}

// Joins two rings with two triangles per segment. Both must have `count` vertices starting at the
// same angle, so that equal offsets face each other.
void ShapeMesh::AddStrip(int firstRing, int secondRing, int count, std::vector<int>& into)
{
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        into.insert(into.end(), {firstRing + i, firstRing + next, secondRing + next,
                                       firstRing + i, secondRing + next, secondRing + i});
    }
}

void ShapeMesh::AddCircle(Vector2 center, float radius, Color color)
{
    if (!IsFinite(center) || !IsFinite(radius) || radius <= 0) {
        return;
    }
    const int segments = CircleSegments(radius);
    // Circles smaller than the fringe keep their centre and fade by their size instead.
    const Color core = radius < HalfFringe ? ScaledAlpha(color, radius / HalfFringe) : color;
    const int middle = static_cast<int>(vertices.size());
    vertices.push_back({center, core});
    // Below the half fringe this ring collapses onto the centre, leaving a cone that fades from
    // the middle outwards.
    const int inner = AddCircleVertices(center, std::max(radius - HalfFringe, 0.0f), segments, core);
    const int outer = AddCircleVertices(center, radius + HalfFringe, segments, Faded(color));
    // Chosen by the faded colour, not the caller's: an opaque circle of radius 0.25 has a core at
    // half alpha and must be blended.
    std::vector<int>& solid = CoreIndices(core);
    for (int i = 0; i < segments; ++i) {
        solid.insert(solid.end(), {middle, inner + i, inner + (i + 1) % segments});
    }
    AddStrip(inner, outer, segments, indices);
}

void ShapeMesh::AddRing(Vector2 center, float outerRadius, float innerRadius, Color color)
{
    if (!IsFinite(center) || !IsFinite(outerRadius) || !IsFinite(innerRadius) || innerRadius < 0 ||
        outerRadius <= innerRadius) {
        return;
    }
    // The larger circle sets the count for all the rings, since AddStrip needs them to match.
    const int segments = CircleSegments(outerRadius);
    const float thickness = outerRadius - innerRadius;
    const Color faded = Faded(color);
    if (thickness < FringeWidth) {
        // Thinner than the fringe: a faded peak along the middle of a band as wide as a line of
        // thickness one, so it covers a pixel centre at every angle instead of breaking up.
        const float middle = (outerRadius + innerRadius) * 0.5f;
        const int in = AddCircleVertices(center, std::max(middle - FringeWidth, 0.0f), segments, faded);
        // With thickness 0.5 the peak has half the alpha and falls to zero one pixel to either
        // side, which adds up to the same coverage as a solid band of 0.5.
        const int mid = AddCircleVertices(center, middle, segments, ScaledAlpha(color, thickness / FringeWidth));
        const int out = AddCircleVertices(center, middle + FringeWidth, segments, faded);
        AddStrip(in, mid, segments, indices);
        AddStrip(mid, out, segments, indices);
        return;
    }
    const int innerFade = AddCircleVertices(center, std::max(innerRadius - HalfFringe, 0.0f), segments, faded);
    // The thickness is at least one fringe here, so the two solid rings can meet but not cross.
    const int innerSolid = AddCircleVertices(center, innerRadius + HalfFringe, segments, color);
    const int outerSolid = AddCircleVertices(center, outerRadius - HalfFringe, segments, color);
    const int outerFade = AddCircleVertices(center, outerRadius + HalfFringe, segments, faded);
    AddStrip(innerFade, innerSolid, segments, indices);
    AddStrip(innerSolid, outerSolid, segments, CoreIndices(color));
    AddStrip(outerSolid, outerFade, segments, indices);
}

void ShapeMesh::AddLine(Vector2 from, Vector2 to, float thickness, Color color)
{
    if (!IsFinite(from) || !IsFinite(to) || !IsFinite(thickness) || thickness <= 0) {
        return;
    }
    const Vector2 direction = (to - from).Normalized();
    if (direction == Vector2::Zero()) {
        return;
    }
    // A line thinner than the fringe keeps the fringe's width and fades by its thickness.
    const float half = std::max(thickness, FringeWidth) * 0.5f;
    const Color shown = thickness < FringeWidth ? ScaledAlpha(color, thickness / FringeWidth) : color;
    const Vector2 side = Vector2{-direction.y, direction.x} * half;
    // `outline` has to be a different buffer from `cleaned`, which AddConvexFill empties before it
    // reads the points.
    outline.assign({from + side, to + side, to - side, from - side});
    AddConvexFill(outline, shown);
}

void ShapeMesh::AddRoundedRect(Rect rect, float radius, Color color)
{
    if (!IsFinite(Vector2{rect.x, rect.y}) || !IsFinite(Vector2{rect.width, rect.height}) ||
        !IsFinite(radius) || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    // Half the shorter side is the most that keeps neighbouring corner arcs from overlapping. At
    // radius 0 each arc shrinks to a point, and AddConvexFill merges its repeats into a plain
    // corner.
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const int cornerSegments = std::max(2, CircleSegments(r) / 4);
    const Vector2 centers[] = {
        {rect.x + rect.width - r, rect.y + r},                 // top right, from straight up
        {rect.x + rect.width - r, rect.y + rect.height - r},   // bottom right
        {rect.x + r, rect.y + rect.height - r},                // bottom left
        {rect.x + r, rect.y + r},                              // top left
    };
    outline.clear();
    const float quarter = std::numbers::pi_v<float> * 0.5f;
    for (int corner = 0; corner < 4; ++corner) {
        // The first arc starts at -90 degrees, which is up because y grows downwards, and each
        // corner continues where the last one ended. Both ends of an arc are included, so the
        // straight sides appear as the edges between arcs.
        const float start = quarter * static_cast<float>(corner - 1);
        for (int i = 0; i <= cornerSegments; ++i) {
            const float angle = start + quarter * static_cast<float>(i) / static_cast<float>(cornerSegments);
            outline.push_back(centers[corner] + Vector2{std::cos(angle), std::sin(angle)} * r);
        }
    }
    AddConvexFill(outline, color);
}

} // namespace engine
