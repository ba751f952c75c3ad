/*
 * Builds shapes into a ShapeMesh and checks the vertices and the two index lists that come out,
 * without drawing anything. Solid indices cover triangles that are fully opaque, and blended ones
 * cover translucent fills and the soft edges. The tests tell the two kinds of vertex apart by
 * colour: the full shape colour inside, alpha 0 on the outer edge. Where triangles are checked,
 * the index test is shared. The number of circle segments is tested on its own, since it needs no
 * mesh.
 */
#include "engine/render/ShapeMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using engine::Color;
using engine::MeshVertex;
using engine::ShapeMesh;
using engine::Vector2;

// Alpha 255 lets a fill go to the solid list, and an exact match with this colour marks a vertex
// as part of the solid core.
constexpr Color Opaque{200, 100, 50, 255};

// An empty list passes, so a test that needs triangles must check for them separately. A failed
// ASSERT here leaves only this helper, not the calling test.
void ExpectIndicesInRange(const ShapeMesh& mesh)
{
    const auto vertexCount = static_cast<int>(mesh.Vertices().size());
    for (const std::span<const int> indices : {mesh.SolidIndices(), mesh.BlendedIndices()}) {
        EXPECT_EQ(indices.size() % 3, 0u);
        for (const int index : indices) {
            ASSERT_GE(index, 0);
            ASSERT_LT(index, vertexCount);
        }
    }
}

TEST(ShapeMeshTest, EmptyOrBrokenShapesAddNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case { const char* name; std::function<void(ShapeMesh&)> add; };
    // The ring takes its outer radius first, so 3 and 4 put the hole outside the rim. The
    // collinear points and the four equal ones have enough vertices but enclose no area.
    const Case cases[] = {
        {"two points", [](ShapeMesh& m) { m.AddConvexFill(std::vector<Vector2>{{0, 0}, {5, 5}}, Opaque); }},
        {"collinear", [](ShapeMesh& m) { m.AddConvexFill(std::vector<Vector2>{{0, 0}, {5, 5}, {10, 10}}, Opaque); }},
        {"repeated point", [](ShapeMesh& m) { m.AddConvexFill(std::vector<Vector2>(4, {1, 1}), Opaque); }},
        {"nan point", [&](ShapeMesh& m) { m.AddConvexFill(std::vector<Vector2>{{0, 0}, {nan, 0}, {0, 5}}, Opaque); }},
        {"zero radius", [](ShapeMesh& m) { m.AddCircle({5, 5}, 0, Opaque); }},
        {"negative radius", [](ShapeMesh& m) { m.AddCircle({5, 5}, -3, Opaque); }},
        {"infinite centre", [&](ShapeMesh& m) { m.AddCircle({infinity, 5}, 3, Opaque); }},
        {"inverted ring", [](ShapeMesh& m) { m.AddRing({5, 5}, 3, 4, Opaque); }},
        {"zero-length line", [](ShapeMesh& m) { m.AddLine({5, 5}, {5, 5}, 2, Opaque); }},
        {"zero-thickness line", [](ShapeMesh& m) { m.AddLine({0, 0}, {5, 5}, 0, Opaque); }},
        {"nan thickness", [&](ShapeMesh& m) { m.AddLine({0, 0}, {5, 5}, nan, Opaque); }},
        {"empty rounded rect", [](ShapeMesh& m) { m.AddRoundedRect({0, 0, 0, 10}, 2, Opaque); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mesh for each case keeps geometry added by one from failing the next.
        ShapeMesh mesh;
        c.add(mesh);
        EXPECT_TRUE(mesh.Vertices().empty());
        EXPECT_TRUE(mesh.SolidIndices().empty());
        EXPECT_TRUE(mesh.BlendedIndices().empty());
    }
}

// The solid core sits half the fringe inside the outline and the transparent edge half outside,
// whatever the winding.
TEST(ShapeMeshTest, ConvexFillStraddlesTheOutlineInEitherWinding)
{
    const std::vector<Vector2> clockwise{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Vector2> counterClockwise{{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    for (const auto& square : {clockwise, counterClockwise}) {
        // The second corner's y is 0 for the clockwise square and 10 for the other, which tells
        // the two apart in a failure message.
        SCOPED_TRACE(square[1].y);
        ShapeMesh mesh;
        mesh.AddConvexFill(square, Opaque);
        ASSERT_FALSE(mesh.Vertices().empty());
        for (const MeshVertex& vertex : mesh.Vertices()) {
            const bool isSolid = vertex.color == Opaque;
            EXPECT_TRUE(isSolid || vertex.color.a == 0);
            // With a fringe one unit wide, the edges at 0 and 10 give solid vertices at 0.5 or 9.5
            // and transparent ones at -0.5 or 10.5. Both coordinates must match, so a vertex in
            // the middle of the square or of a side would fail.
            const float low = isSolid ? 0.5f : -0.5f;
            const float high = isSolid ? 9.5f : 10.5f;
            for (const float coordinate : {vertex.position.x, vertex.position.y}) {
                EXPECT_TRUE(std::abs(coordinate - low) < 1e-4f || std::abs(coordinate - high) < 1e-4f) << coordinate;
            }
        }
        EXPECT_FALSE(mesh.SolidIndices().empty());
        ExpectIndicesInRange(mesh);
    }
}

TEST(ShapeMeshTest, CircleFadesAcrossItsRadius)
{
    ShapeMesh mesh;
    const Vector2 center{100, 50};
    mesh.AddCircle(center, 20, Opaque);
    ExpectIndicesInRange(mesh);
    for (const MeshVertex& vertex : mesh.Vertices()) {
        const float distance = engine::Distance(vertex.position, center);
        if (vertex.color.a == 0) {
            EXPECT_NEAR(distance, 20.5f, 1e-3f);
        } else {
            // Only an upper bound, since a solid vertex may also lie inside the disc, for example
            // at its centre.
            EXPECT_LE(distance, 19.5f + 1e-3f);
        }
    }
}

TEST(ShapeMeshTest, TranslucentShapesHaveNoSolidTriangles)
{
    ShapeMesh mesh;
    const Color translucent = Opaque.WithAlpha(0.5f);
    // All three shapes share one mesh, so the range check also covers indices that must be offset
    // by the vertices of earlier shapes.
    mesh.AddCircle({10, 10}, 5, translucent);
    mesh.AddRing({10, 10}, 8, 6, translucent);
    mesh.AddRoundedRect({0, 0, 30, 20}, 4, translucent);
    EXPECT_TRUE(mesh.SolidIndices().empty());
    EXPECT_FALSE(mesh.BlendedIndices().empty());
    ExpectIndicesInRange(mesh);
}

TEST(ShapeMeshTest, LinesThinnerThanAPixelFadeInsteadOfNarrowing)
{
    ShapeMesh mesh;
    mesh.AddLine({0, 0}, {100, 0}, 0.25f, Opaque);
    float widest = 0;
    std::uint8_t strongest = 0;
    for (const MeshVertex& vertex : mesh.Vertices()) {
        widest = std::max(widest, std::abs(vertex.position.y));
        strongest = std::max(strongest, vertex.color.a);
    }
    // The line is drawn one pixel wide, so its edge lies 0.5 from the axis and the fringe adds
    // another 0.5. The missing width goes into alpha instead: 255 x 0.25 = 63.75, rounded to 64.
    EXPECT_NEAR(widest, 1.0f, 1e-4f);
    EXPECT_EQ(strongest, 64);
}

TEST(ShapeMeshTest, CircleSegmentsKeepTheOutlineCloseAndBounded)
{
    for (const float radius : {0.1f, 1.0f, 10.0f, 28.0f, 100.0f, 640.0f, 1e6f}) {
        SCOPED_TRACE(radius);
        const int segments = ShapeMesh::CircleSegments(radius);
        EXPECT_GE(segments, 8);
        EXPECT_LE(segments, 256);
        // The largest radius is left out because the cap of 256 segments wins there: the error
        // would be about 75 units.
        if (radius <= 640.0f) {
            // The gap between the arc and the middle of a chord. At radius 10, 15 segments give
            // about 0.22 and 16 give about 0.19, so 16 is the fewest that stays within 0.2.
            const float error = radius * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(segments)));
            EXPECT_LE(error, 0.2f + 1e-4f);
        }
    }
    // A constant 256 would pass the checks in the loop; this one requires the count to grow with
    // the radius.
    EXPECT_LT(ShapeMesh::CircleSegments(10), ShapeMesh::CircleSegments(100));
}

} // namespace
