/*
 * Evaluates Bezier curves and spirals, either at one parameter value or as a list of points. The
 * list functions delegate to two templates: Sample steps a curve's t and Spiral steps theta, and
 * each calls back into the matching single-point function. Every call depends on its arguments
 * alone, so calls need no particular order.
 */
#include "framework/utils/BezierUtils.h"

#include <cmath>

namespace VeskGames::Utils {
namespace {

// A negative radius lands on the opposite side of the origin: radius -2 at theta 0 gives (-2, 0,
// 0).
engine::Vector3 PolarPoint(float radius, float theta)
{
    return {radius * std::cos(theta), radius * std::sin(theta), 0};
}

// theta of point i of pointCount spread evenly over [0, maxTheta].
float SpreadTheta(int i, int pointCount, float maxTheta)
{
    // Dividing by pointCount - 1 puts the last point exactly on maxTheta: 5 points up to 4 give 0,
    // 1, 2, 3, 4. A single point would divide by zero, so it gets theta 0.
    return pointCount > 1 ? maxTheta * static_cast<float>(i) / static_cast<float>(pointCount - 1) : 0.0f;
}

template <typename PointAt>
std::vector<engine::Vector3> Spiral(const engine::Vector3& center, float maxTheta, int pointCount, PointAt pointAt)
{
    std::vector<engine::Vector3> points;
    if (pointCount < 1) return points;
    points.reserve(static_cast<std::size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i) {
        // pointAt works around the origin; adding center afterwards moves the whole spiral,
        // including its z.
        points.push_back(center + pointAt(SpreadTheta(i, pointCount, maxTheta)));
    }
    return points;
}

template <typename PointAt>
std::vector<engine::Vector3> Sample(int segmentNum, PointAt pointAt)
{
    std::vector<engine::Vector3> points;
    if (segmentNum < 1) return points;
    points.reserve(static_cast<std::size_t>(segmentNum));
    // Starting at 1 leaves out t = 0, so a follower already at the start gets no duplicate first
    // target. Four segments give t = 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i <= segmentNum; ++i) {
        points.push_back(pointAt(static_cast<float>(i) / static_cast<float>(segmentNum)));
    }
    return points;
}

} // namespace

engine::Vector3 BezierUtils::CalculateCubicBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                                       const engine::Vector3& p2)
{
    const float u = 1 - t;
    // The weights sum to 1 for any t; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

engine::Vector3 BezierUtils::CalculateCubicBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                                       const engine::Vector3& p2, const engine::Vector3& p3)
{
    const float u = 1 - t;
    // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

std::vector<engine::Vector3> BezierUtils::GetBeizerList(int segmentNum, const engine::Vector3& start,
                                                        const engine::Vector3& control, const engine::Vector3& end)
{
    return Sample(segmentNum, [&](float t) { return CalculateCubicBezierPoint(t, start, control, end); });
}

std::vector<engine::Vector3> BezierUtils::GetBeizerList(int segmentNum, const engine::Vector3& start,
                                                        const engine::Vector3& control1,
                                                        const engine::Vector3& control2, const engine::Vector3& end)
{
    return Sample(segmentNum, [&](float t) { return CalculateCubicBezierPoint(t, start, control1, control2, end); });
}

engine::Vector3 BezierUtils::ArchimedesCurve(float a, float b, float theta)
{
    return PolarPoint(a + b * theta, theta);
}

engine::Vector3 BezierUtils::ss(float a, float b, float theta)
{
    return PolarPoint(a * std::exp(b * theta), theta);
}

std::vector<engine::Vector3> BezierUtils::GenerateArchimedeanSpirals(const engine::Vector3& center, float a, float b,
                                                                     float maxTheta, int pointCount)
{
    return Spiral(center, maxTheta, pointCount, [=](float theta) { return ArchimedesCurve(a, b, theta); });
}

std::vector<engine::Vector3> BezierUtils::GenerateLogarithmicSpirals(const engine::Vector3& center, float a, float b,
                                                                     float maxTheta, int pointCount)
{
    return Spiral(center, maxTheta, pointCount, [=](float theta) { return ss(a, b, theta); });
}

} // namespace VeskGames::Utils
