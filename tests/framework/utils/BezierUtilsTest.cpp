/*
 * Compares curve and spiral points with values worked out by hand. Single points are tested first,
 * then the lists sampled from them, including how many points they hold and which parameter each
 * one stands for. Curve lists skip the start point, while spiral lists begin at theta 0 and reach
 * the end angle with their last point.
 */
#include "framework/utils/BezierUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using engine::Vector3;
using VeskGames::Utils::BezierUtils;

// Compares component by component within a tolerance, since sines, cosines and powers in float
// rarely hit the expected value exactly.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    constexpr float tolerance = 1e-4f;
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(BezierUtilsTest, CurvePointsRunFromTheStartThroughTheControlsToTheEnd)
{
    const Vector3 a{0, 0, 0}, b{0, 1, 1}, c{1, 1, 2}, d{1, 0, 3};
    struct Case { const char* name; Vector3 actual; Vector3 expected; };
    // The number of points picks the degree, whatever the method's name says. At 0.5 the quadratic
    // weights are 1/4, 1/2, 1/4, so y is 0.5 + 0.25 = 0.75; the cubic ones are 1/8, 3/8, 3/8, 1/8,
    // so z is 0.375 + 0.75 + 0.375 = 1.5.
    const Case cases[] = {
        {"quadratic at 0", BezierUtils::CalculateCubicBezierPoint(0, a, b, c), a},
        {"quadratic at 1", BezierUtils::CalculateCubicBezierPoint(1, a, b, c), c},
        {"quadratic at 0.5", BezierUtils::CalculateCubicBezierPoint(0.5f, a, b, c), {0.25f, 0.75f, 1.0f}},
        {"cubic at 0", BezierUtils::CalculateCubicBezierPoint(0, a, b, c, d), a},
        {"cubic at 1", BezierUtils::CalculateCubicBezierPoint(1, a, b, c, d), d},
        {"cubic at 0.5", BezierUtils::CalculateCubicBezierPoint(0.5f, a, b, c, d), {0.5f, 0.75f, 1.5f}},
    };
    for (const Case& c2 : cases) {
        SCOPED_TRACE(c2.name);
        ExpectNear(c2.actual, c2.expected);
    }
}

TEST(BezierUtilsTest, ListLeavesOutTheStartAndEndsExactlyAtTheEnd)
{
    const std::vector<Vector3> points = BezierUtils::GetBeizerList(10, {0, 0, 0}, {1, 2, 0}, {2, 0, 0});

    ASSERT_EQ(points.size(), 10u);
    // Index i stands for t = (i + 1) / 10. At t = 0.1 x is 2 * 0.9 * 0.1 * 1 + 0.01 * 2 = 0.2 and
    // y is 2 * 0.9 * 0.1 * 2 = 0.36.
    ExpectNear(points[0], {0.2f, 0.36f, 0});
    EXPECT_EQ(points[4], (Vector3{1, 1, 0}));
    EXPECT_EQ(points[9], (Vector3{2, 0, 0}));
}

TEST(BezierUtilsTest, ListSizeFollowsTheSegmentCount)
{
    const Vector3 start{0, 0, 0}, control{1, 2, 0}, control2{3, 2, 0}, end{4, 0, 0};
    struct Case { int segmentNum; std::size_t expectedSize; };
    // Zero and negative counts give an empty list, and a single segment gives just the end point.
    const Case cases[] = {{-3, 0}, {0, 0}, {1, 1}, {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segmentNum);
        const auto quadratic = BezierUtils::GetBeizerList(c.segmentNum, start, control, end);
        const auto cubic = BezierUtils::GetBeizerList(c.segmentNum, start, control, control2, end);
        ASSERT_EQ(quadratic.size(), c.expectedSize);
        ASSERT_EQ(cubic.size(), c.expectedSize);
        // Calling back() on an empty vector is undefined, so the end is compared only when there
        // is one.
        if (c.expectedSize > 0) {
            EXPECT_EQ(quadratic.back(), end);
            EXPECT_EQ(cubic.back(), end);
        }
    }
}

TEST(BezierUtilsTest, SpiralPointsFollowTheirRadiusFormulas)
{
    const float pi = std::numbers::pi_v<float>;
    struct Case { const char* name; Vector3 actual; Vector3 expected; };
    // The Archimedean radius is a + b * theta: 1 + 2 * pi / 2 = 1 + pi, which lies on the y axis
    // after a quarter turn. The logarithmic one is a * e^(b * theta): e^(pi / 2) after half a
    // turn, hence on negative x.
    const Case cases[] = {
        {"archimedean at 0", BezierUtils::ArchimedesCurve(1, 2, 0), {1, 0, 0}},
        {"archimedean at a quarter turn", BezierUtils::ArchimedesCurve(1, 2, pi / 2), {0, 1 + pi, 0}},
        {"logarithmic at 0", BezierUtils::ss(2, 0.5f, 0), {2, 0, 0}},
        {"logarithmic at a half turn", BezierUtils::ss(1, 0.5f, pi), {-std::exp(pi / 2), 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.actual, c.expected);
    }
}

TEST(BezierUtilsTest, SpiralListsSpreadThetaFromZeroToTheEndAroundTheCenter)
{
    const float pi = std::numbers::pi_v<float>;
    const Vector3 center{10, 20, 5};

    // Five points leave four steps over 2 pi, so index 2 is at pi and index 4 at the full turn.
    const auto archimedean = BezierUtils::GenerateArchimedeanSpirals(center, 1, 1, 2 * pi, 5);
    ASSERT_EQ(archimedean.size(), 5u);
    ExpectNear(archimedean[0], center + Vector3{1, 0, 0});
    ExpectNear(archimedean[2], center + Vector3{-(1 + pi), 0, 0});
    ExpectNear(archimedean[4], center + Vector3{1 + 2 * pi, 0, 0});

    const auto logarithmic = BezierUtils::GenerateLogarithmicSpirals(center, 1, 0.25f, pi, 3);
    ASSERT_EQ(logarithmic.size(), 3u);
    ExpectNear(logarithmic[1], center + Vector3{0, std::exp(0.25f * pi / 2), 0});

    // With one point there is no step to divide the angle by; it sits at theta 0 with radius 3.
    const auto single = BezierUtils::GenerateLogarithmicSpirals(center, 3, 1, pi, 1);
    ASSERT_EQ(single.size(), 1u);
    ExpectNear(single[0], center + Vector3{3, 0, 0});

    EXPECT_TRUE(BezierUtils::GenerateArchimedeanSpirals(center, 1, 1, pi, 0).empty());
    EXPECT_TRUE(BezierUtils::GenerateLogarithmicSpirals(center, 1, 1, pi, -1).empty());
}

} // namespace
