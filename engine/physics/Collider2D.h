#pragma once
// The base of the 2D colliders: a shape placed in its object's local space (so scaled by the
// object's world scale), a trigger flag and a surface. While enabled it takes part in its
// World's PhysicsWorld: carried by the nearest Rigidbody2D of its object or a parent, or else
// as a static collider that follows its object. Main thread only.

#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform2D.h"

#include <cstdint>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class SceneObject;

enum class ColliderShape2D { Circle, Box };

// A collider's shape in its object's local space, before the object's scale.
struct ColliderOutline2D {
    ColliderShape2D shape = ColliderShape2D::Circle;
    Vector2 offset;
    float radius = 0;  // circles
    Vector2 size;      // boxes: full width and height
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    virtual ColliderOutline2D Outline() const = 0;
    bool IsTrigger() const { return isTrigger; }
    Vector2 Offset() const { return offset; }
    const PhysicsMaterial2D& Material() const { return material; }
    // The rigidbody that carries it; nullptr for a static collider or one not in a physics world.
    Rigidbody2D* AttachedRigidbody() const { return binding.carrier; }
    // The order in which colliders first took part in the physics; queries and callbacks follow it.
    std::uint64_t CreationOrder() const { return binding.order; }
    // The collider a Box2D fixture was made for (the physics' own bookkeeping).
    static Collider2D* FromFixture(const b2Fixture& fixture);

    void SetTrigger(bool trigger);
    void SetOffset(Vector2 localOffset);
    void SetMaterial(PhysicsMaterial2D surface);

protected:
    Collider2D(Vector2 localOffset, bool trigger, PhysicsMaterial2D surface);

    void OnEnable() override;
    void OnDisable() override;
    // A subclass calls this after changing its size; the shape follows at once.
    void ShapeChanged();

private:
    friend class ContactTracker;
    friend class PhysicsWorld;

    // The collider's side of the physics world, kept by the PhysicsWorld.
    struct Binding {
        PhysicsWorld* physics = nullptr;  // set while registered
        b2Fixture* fixture = nullptr;     // none while scaled to nothing
        b2Body* ownBody = nullptr;        // the static body of a collider no rigidbody carries
        Rigidbody2D* carrier = nullptr;
        std::uint64_t order = 0;
        std::uint64_t serial = 0;         // new whenever the fixture is made anew
        // Where the shape was placed from: the object's world placement (own body) or its
        // placement relative to the carrier's object, with the carrier's world scale.
        Transform2D placement;
        Vector2 carrierScale;
        const SceneObject* parent = nullptr;
        int layer = 0;
    };

    Vector2 offset;
    bool isTrigger;
    PhysicsMaterial2D material;
    Binding binding;
};

} // namespace engine
