/*
 * Turns a tween's progress into an eased share with one closed formula per ease. Evaluate settles
 * the ends first, then picks the formula. The in-out eases join two half-size curves at t = 0.5,
 * and the bounces all derive from OutBounce.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979323846f;
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 2 * Pi / 3;
constexpr float ElasticPeriodInOut = 2 * Pi / 4.5f;

// Four parabolas with the same steepness, each shifted to its own lowest point. As n is d squared,
// they meet at 1: the second bottoms out at 0.75 and, 0.5 / d to either side, adds 0.25.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Cube(float x) { return x * x * x; }

} // namespace

float Evaluate(Ease ease, float t)
{
    // The ends are returned before the formulas because some miss them: InElastic at 0 would give
    // about -0.0005.
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InCubic: return Cube(t);
    case Ease::OutCubic: return 1 - Cube(1 - t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * Cube(t) : 1 - Cube(2 - 2 * t) / 2;
    // The squared term wins early on, which makes the dip: t = 0.5 gives about -0.088.
    case Ease::InBack: return (BackOvershoot + 1) * Cube(t) - BackOvershoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (BackOvershoot + 1) * Cube(u) + BackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = BackOvershootInOut;
        const float u = 2 * t;
        if (t < 0.5f) return u * u * ((c + 1) * u - c) / 2;
        const float v = u - 2;
        return (v * v * ((c + 1) * v + c) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
    // OutBounce(0.5)) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * ElasticPeriod);
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * ElasticPeriod) + 1;
    case Ease::InOutElastic: {
        const float s = std::sin((20 * t - 11.125f) * ElasticPeriodInOut);
        return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
    }
    }
    // Reached only by a value outside the named eases, which then acts as linear.
    return t;
}

} // namespace engine
