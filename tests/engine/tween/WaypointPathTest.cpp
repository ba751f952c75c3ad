/*
 * Evaluates paths at a fraction t of their course and compares the points with ones worked out by
 * hand. The same points are run with and without constant speed, which decides whether t measures
 * distance or gives every segment an equal share. Curves are also checked against their measured
 * length.
 */
#include "engine/tween/WaypointPath.h"

#include <gtest/gtest.h>

#include <string>

using engine::PathKind;
using engine::Vector2;
using engine::WaypointPath;

namespace {
// Allows for rounding, as with t = 1/3, which a float cannot hold exactly.
void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}
} // namespace

TEST(WaypointPathTest, PolylineByDistanceOrBySegment)
{
    // Segments of 10 and 30: at constant speed the middle lies on the long one.
    const WaypointPath bySpeed({{0, 0}, {10, 0}, {10, 30}}, PathKind::Linear, true, 10);
    const WaypointPath bySegment({{0, 0}, {10, 0}, {10, 30}}, PathKind::Linear, false, 10);
    struct Case {
        const WaypointPath* path;
        float t;
        Vector2 expected;
    };
    // By distance, t = 0.5 is 20 of 40 units: 10 along the first segment and 10 up the second. By
    // segment, t = 0.75 is halfway through the second, at y = 15. Values of t outside 0 to 1 stop
    // at the ends.
    const Case cases[] = {
        {&bySpeed, 0.125f, {5, 0}},  {&bySpeed, 0.5f, {10, 10}},  {&bySpeed, 0.75f, {10, 20}},
        {&bySegment, 0.25f, {5, 0}}, {&bySegment, 0.5f, {10, 0}}, {&bySegment, 0.75f, {10, 15}},
        {&bySpeed, -1, {0, 0}},      {&bySpeed, 2, {10, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t));
        ExpectNear(c.path->Evaluate(c.t), c.expected);
    }
    EXPECT_FLOAT_EQ(bySpeed.Length(), 40);
}

TEST(WaypointPathTest, CatmullRomPassesThroughItsPointsAndEndsExactly)
{
    const std::vector<Vector2> points = {{0, 0}, {5, 10}, {10, 0}, {20, 5}};
    const WaypointPath curve(points, PathKind::CatmullRom, false, 10);
    EXPECT_EQ(curve.Evaluate(0), points.front());
    EXPECT_EQ(curve.Evaluate(1), points.back());
    // Four points make three segments, so without constant speed the inner points lie at thirds.
    ExpectNear(curve.Evaluate(1.0f / 3.0f), points[1]);
    ExpectNear(curve.Evaluate(2.0f / 3.0f), points[2]);
    // Curved, so longer than the straight lines between its points.
    const WaypointPath lines(points, PathKind::Linear, true, 10);
    EXPECT_GT(curve.Length(), lines.Length());
    // At constant speed the halfway point is half the measured length along.
    const WaypointPath even(points, PathKind::CatmullRom, true, 20);
    float walked = 0;
    Vector2 previous = points.front();
    // Adds up 1000 short chords from t = 0 to t = 0.5. Chords cut slightly inside the curve, and
    // the tolerance of 1% of the length leaves room for that.
    for (int i = 1; i <= 1000; ++i) {
        const Vector2 at = even.Evaluate(0.5f * static_cast<float>(i) / 1000.0f);
        walked += engine::Distance(previous, at);
        previous = at;
    }
    EXPECT_NEAR(walked, even.Length() / 2, even.Length() * 0.01f);
}

TEST(WaypointPathTest, RepeatedPointsAreDropped)
{
    const WaypointPath path({{1, 1}, {1, 1}, {3, 1}, {3, 1}}, PathKind::CatmullRom, true, 10);
    EXPECT_EQ(path.Points().size(), 2u);
    ExpectNear(path.Evaluate(0.5f), {2, 1});
    const WaypointPath still({{4, 4}, {4, 4}}, PathKind::Linear, true, 10);
    // Points that all coincide give a path of zero length, which must still yield its point; a
    // path without points yields the default vector.
    EXPECT_EQ(still.Evaluate(0.5f), (Vector2{4, 4}));
    EXPECT_EQ(WaypointPath().Evaluate(0.5f), (Vector2{}));
}
