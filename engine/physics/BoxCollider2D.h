#pragma once
// A box collider: a width and height around an offset, in its object's local space, turned with
// its object.

#include "engine/core/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {

struct BoxCollider2DDef {
    Vector2 size{1, 1};  // full width and height, object-local units
    Vector2 offset;
    bool isTrigger = false;
    PhysicsMaterial2D material;
};

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(BoxCollider2DDef def = {});

    ColliderOutline2D Outline() const override;
    Vector2 Size() const { return size; }
    void SetSize(Vector2 localSize);

private:
    Vector2 size;
};

} // namespace engine
