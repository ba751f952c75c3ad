#pragma once
// Triangles for the renderer's shapes with a soft edge: a solid core and a fringe one design
// pixel wide that fades to transparent, which antialiases them on any backend. The renderer
// keeps one and refills it for every shape, reusing its buffers; main thread.

#include <span>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

struct MeshVertex {
    Vector2 position;                     // design pixels
    Color color;
};

class ShapeMesh {
public:
    // Width of the fading edge, design pixels; it is centred on the shape's outline.
    static constexpr float FringeWidth = 1.0f;

    void Clear();

    // Each call appends one shape. Non-finite coordinates and empty shapes add nothing.
    // A convex polygon in either winding; repeated points are ignored.
    void AddConvexFill(std::span<const Vector2> points, Color color);
    void AddCircle(Vector2 center, float radius, Color color);
    // The band between two circles; innerRadius < outerRadius.
    void AddRing(Vector2 center, float outerRadius, float innerRadius, Color color);
    // A segment of the given thickness with flat ends; thinner than a pixel fades instead.
    void AddLine(Vector2 from, Vector2 to, float thickness, Color color);
    // The radius is limited to half the shorter side.
    void AddRoundedRect(Rect rect, float radius, Color color);

    std::span<const MeshVertex> Vertices() const { return vertices; }
    // Three per triangle, into Vertices(): triangles that need blending (fringes, translucent
    // cores), and opaque ones that can simply overwrite what is below, which is much cheaper
    // for a software renderer.
    std::span<const int> BlendedIndices() const { return indices; }
    std::span<const int> SolidIndices() const { return solidIndices; }

    // Segments of a full circle of this radius: enough that the outline strays less than a
    // fifth of a pixel from the true circle.
    static int CircleSegments(float radius);

private:
    int AddCircleVertices(Vector2 center, float radius, int segments, Color color);
    std::vector<int>& CoreIndices(Color color);
    void AddStrip(int firstRing, int secondRing, int count, std::vector<int>& into);

    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    std::vector<int> solidIndices;
    std::vector<Vector2> outline;         // scratch for AddConvexFill and its callers
    std::vector<Vector2> cleaned;
};

} // namespace engine
