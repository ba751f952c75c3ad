/*
 * Pins down the edges of Rect: left and top belong to it, right and bottom do not.
 */
#include "engine/render/Rect.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vector2;

TEST(RectTest, ContainsIsHalfOpen)
{
    // Covers x from 10 up to but not including 40, and y from 20 up to but not including 60.
    const Rect rect{10, 20, 30, 40};
    struct Case { Vector2 point; bool expected; };
    const Case cases[] = {
        {{10, 20}, true},        // top-left corner is inside
        {{39.9f, 59.9f}, true},
        {{40, 30}, false},       // right edge is outside
        {{20, 60}, false},       // bottom edge is outside
        {{9.9f, 30}, false},
        {{20, 19.9f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(rect.Contains(c.point), c.expected);
    }
    // With no width or height, not even its own corner is inside.
    EXPECT_FALSE((Rect{0, 0, 0, 0}).Contains({0, 0}));
}

TEST(RectTest, CenterIsTheMiddle)
{
    // 10 + 30 / 2 = 25 and 20 + 40 / 2 = 40.
    EXPECT_EQ((Rect{10, 20, 30, 40}).Center(), (Vector2{25, 40}));
}

} // namespace
