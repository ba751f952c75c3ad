/*
 * Holds a circle radius that is never negative and reports real changes to the base class.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

CircleCollider2D::CircleCollider2D(CircleCollider2DDef def)
    : Collider2D(def.offset, def.isTrigger, def.material), radius(std::max(0.0f, def.radius))
{
}

ColliderOutline2D CircleCollider2D::Outline() const
{
    return {.shape = ColliderShape2D::Circle, .offset = Offset(), .radius = radius};
}

void CircleCollider2D::SetRadius(float localRadius)
{
    localRadius = std::max(0.0f, localRadius);
    // Compared after clamping, so setting -1 over a radius of 0 does nothing.
    if (localRadius == radius) return;
    radius = localRadius;
    ShapeChanged();
}

} // namespace engine
