#pragma once
// Curve helpers over 3D points: Bezier points and point lists (the flying coin and money icons
// follow them) and spiral generators. Pure functions; safe from any thread.

#include "engine/core/Vector3.h"

#include <vector>

namespace VeskGames::Utils {

class BezierUtils {
public:
    BezierUtils() = delete;

    // The quadratic Bezier point (1-t)^2 p0 + 2(1-t)t p1 + t^2 p2; t in [0, 1].
    static engine::Vector3 CalculateCubicBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                                     const engine::Vector3& p2);
    // The cubic Bezier point (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t)t^2 p2 + t^3 p3; t in [0, 1].
    static engine::Vector3 CalculateCubicBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                                     const engine::Vector3& p2, const engine::Vector3& p3);

    // segmentNum points of the quadratic curve at t = i / segmentNum, i = 1 ... segmentNum: the
    // start is not included, the last point is the end. Empty when segmentNum is below 1.
    static std::vector<engine::Vector3> GetBeizerList(int segmentNum, const engine::Vector3& start,
                                                      const engine::Vector3& control, const engine::Vector3& end);
    // The same over the cubic curve.
    static std::vector<engine::Vector3> GetBeizerList(int segmentNum, const engine::Vector3& start,
                                                      const engine::Vector3& control1,
                                                      const engine::Vector3& control2, const engine::Vector3& end);

    // Spirals lie in the xy plane (z = 0) around the origin; theta is in radians, counter-clockwise
    // from the +x axis, and a radius is in the same units as the points.

    // The point at theta on the Archimedean spiral r = a + b*theta (a: radius at theta 0,
    // b: growth of the radius per radian).
    static engine::Vector3 ArchimedesCurve(float a, float b, float theta);
    // The point at theta on the logarithmic spiral r = a * e^(b*theta) (a: radius at theta 0,
    // b: growth rate per radian; negative b winds inwards).
    static engine::Vector3 ss(float a, float b, float theta);

    // pointCount points of r = a + b*theta around center, theta evenly from 0 to maxTheta, both
    // ends included (one point: theta 0). Empty when pointCount is below 1.
    static std::vector<engine::Vector3> GenerateArchimedeanSpirals(const engine::Vector3& center, float a, float b,
                                                                   float maxTheta, int pointCount);
    // The same for r = a * e^(b*theta).
    static std::vector<engine::Vector3> GenerateLogarithmicSpirals(const engine::Vector3& center, float a, float b,
                                                                   float maxTheta, int pointCount);
};

} // namespace VeskGames::Utils
