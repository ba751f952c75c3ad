#pragma once
// A circle collider: a radius around an offset, in its object's local space. Under a
// non-uniform scale the circle stays round and takes the larger of the two scale factors.

#include "engine/core/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {

struct CircleCollider2DDef {
    float radius = 0.5f;  // object-local units
    Vector2 offset;
    bool isTrigger = false;
    PhysicsMaterial2D material;
};

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(CircleCollider2DDef def = {});

    ColliderOutline2D Outline() const override;
    float Radius() const { return radius; }
    void SetRadius(float localRadius);

private:
    float radius;
};

} // namespace engine
