#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <box2d/box2d.h>

namespace engine {

Collider2D::Collider2D(Vector2 localOffset, bool trigger, PhysicsMaterial2D surface)
    : offset(localOffset), isTrigger(trigger), material(surface)
{
}

Collider2D::~Collider2D()
{
    // Freed without being disabled first (its object went while being built, say).
    if (binding.physics) binding.physics->RemoveCollider(*this);
}

Collider2D* Collider2D::FromFixture(const b2Fixture& fixture)
{
    // Box2D hands out the user data through a mutable reference only; it is read here.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

void Collider2D::SetTrigger(bool trigger)
{
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    // A pair changes between touching and overlapping: it ends, and starts anew if it still meets.
    if (binding.physics) binding.physics->RebuildCollider(*this);
}

void Collider2D::SetOffset(Vector2 localOffset)
{
    if (offset == localOffset) return;
    offset = localOffset;
    ShapeChanged();
}

void Collider2D::SetMaterial(PhysicsMaterial2D surface)
{
    material = surface;
    // Box2D mixes the surfaces of a pair when the contact starts, so the fixture is made anew.
    if (binding.physics) binding.physics->RebuildCollider(*this);
}

void Collider2D::ShapeChanged()
{
    if (binding.physics) binding.physics->UpdateColliderShape(*this);
}

void Collider2D::OnEnable()
{
    PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
    if (!physics) {
        LogWarning("the collider of \"", ObjectName(), "\" takes no part in physics: its world has no PhysicsWorld");
        return;
    }
    physics->AddCollider(*this);
}

void Collider2D::OnDisable()
{
    if (binding.physics) binding.physics->RemoveCollider(*this);
}

} // namespace engine
