#pragma once
// An axis-aligned rectangle in design pixels: top-left corner plus size, y down. A plain value.

#include "engine/core/Vector2.h"

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Half-open: the left and top edges are inside, the right and bottom edges are not.
    constexpr bool Contains(Vector2 point) const
    {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
