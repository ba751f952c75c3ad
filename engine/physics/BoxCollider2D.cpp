/*
 * Holds a box size whose sides are never negative and reports real changes to the base class.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

namespace engine {

namespace {
// (-2, 3) becomes (0, 3).
Vector2 NonNegative(Vector2 size) { return {std::max(0.0f, size.x), std::max(0.0f, size.y)}; }
} // namespace

BoxCollider2D::BoxCollider2D(BoxCollider2DDef def)
    : Collider2D(def.offset, def.isTrigger, def.material), size(NonNegative(def.size))
{
}

ColliderOutline2D BoxCollider2D::Outline() const
{
    return {.shape = ColliderShape2D::Box, .offset = Offset(), .size = size};
}

void BoxCollider2D::SetSize(Vector2 localSize)
{
    localSize = NonNegative(localSize);
    // Compared after clamping, so (-1, 2) set over (0, 2) does nothing.
    if (localSize == size) return;
    size = localSize;
    ShapeChanged();
}

} // namespace engine
