#pragma once
// A 2D placement: position, rotation in degrees (counter-clockwise, y up) and scale, and the
// arithmetic to combine placements along a parent chain.

#include "engine/core/Vector2.h"

#include <cmath>

namespace engine {

struct Transform2D {
    Vector2 position;
    float rotation = 0;  // degrees
    Vector2 scale = Vector2::One();

    // Maps a point of this placement's local space into its parent's space.
    Vector2 Apply(Vector2 point) const
    {
        const Vector2 scaled = Scale(point, scale);
        return RotateDegrees(scaled, rotation) + position;
    }
    // The inverse of Apply; a zero scale maps everything to the origin.
    Vector2 Inverse(Vector2 point) const
    {
        const Vector2 unrotated = RotateDegrees(point - position, -rotation);
        return {scale.x != 0 ? unrotated.x / scale.x : 0, scale.y != 0 ? unrotated.y / scale.y : 0};
    }
    // This placement seen from the grandparent: parent.Then... i.e. parent ∘ this.
    static Transform2D Combine(const Transform2D& parent, const Transform2D& child)
    {
        return {parent.Apply(child.position), parent.rotation + child.rotation, Scale(parent.scale, child.scale)};
    }

    static Vector2 RotateDegrees(Vector2 v, float degrees)
    {
        if (degrees == 0) return v;
        constexpr float toRadians = 3.14159265358979323846f / 180.0f;
        const float c = std::cos(degrees * toRadians);
        const float s = std::sin(degrees * toRadians);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

} // namespace engine
