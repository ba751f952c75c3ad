#pragma once
// Colour checks for rendering tests: channel-wise nearness with a readable failure message, and
// the distance between two colours. Header-only.

#include "engine/render/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace testing_support {

inline testing::AssertionResult ColorNear(engine::Color actual, engine::Color expected, int tolerance = 2)
{
    const auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "got (" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b}
                                       << ", " << int{actual.a} << "), expected (" << int{expected.r} << ", "
                                       << int{expected.g} << ", " << int{expected.b} << ", " << int{expected.a}
                                       << ") within " << tolerance;
}

// Euclidean distance over red, green and blue.
inline float ColorDistance(engine::Color a, engine::Color b)
{
    const auto d = [](int x, int y) { return static_cast<float>(x - y); };
    return std::sqrt(d(a.r, b.r) * d(a.r, b.r) + d(a.g, b.g) * d(a.g, b.g) + d(a.b, b.b) * d(a.b, b.b));
}

} // namespace testing_support
