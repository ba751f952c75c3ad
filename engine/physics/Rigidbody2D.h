#pragma once
// A 2D body on its object: static, kinematic (moved by its velocity or its transform) or dynamic
// (moved by gravity, forces and contacts, writing its placement back to its object after each
// step). It carries the colliders of its object and of its children that no nearer rigidbody
// carries. Settings made while it is not simulated are kept and applied when it is. Main thread.

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform2D.h"

class b2Body;
class b2World;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class CollisionDetectionMode2D { Discrete, Continuous };
// Force acts over one physics step (velocity change = force × step ÷ mass) and is then cleared;
// Impulse changes the velocity at once by impulse ÷ mass.
enum class ForceMode2D { Force, Impulse };

struct Rigidbody2DDef {
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;  // explicit, whatever the colliders' sizes
    float gravityScale = 1;
    bool freezeRotation = false;
    CollisionDetectionMode2D collisionDetection = CollisionDetectionMode2D::Discrete;
    Vector2 velocity;  // world units per second
};

class Rigidbody2D : public Component {
public:
    explicit Rigidbody2D(Rigidbody2DDef def = {});
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return settings.bodyType; }
    // World units per second.
    Vector2 Velocity() const;
    float Mass() const { return settings.mass; }
    float GravityScale() const { return settings.gravityScale; }
    bool FreezeRotation() const { return settings.freezeRotation; }
    CollisionDetectionMode2D CollisionDetection() const { return settings.collisionDetection; }
    // True while it has a body in a physics world (enabled, on an active object, world attached).
    bool IsSimulated() const { return body != nullptr; }

    void SetBodyType(RigidbodyType2D type);
    void SetVelocity(Vector2 velocity);
    // Only dynamic bodies are pushed; on others it does nothing.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Clamped to a small positive minimum.
    void SetMass(float mass);
    void SetGravityScale(float scale);
    void SetFreezeRotation(bool freeze);
    // Continuous detection keeps a fast body from passing through thin colliders.
    void SetCollisionDetection(CollisionDetectionMode2D mode);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // The body, made from the settings at the object's world placement, and taken down again
    // keeping its velocity for when it is simulated once more.
    void CreateBody(PhysicsWorld& owner, b2World& world);
    void DestroyBody(b2World& world);
    // Box2D resets the mass whenever fixtures or the type change; this puts the explicit mass
    // back, with the centre and rotational inertia of the carried shapes.
    void ApplyMass();
    float PixelsPerMeter() const;

    Rigidbody2DDef settings;
    PhysicsWorld* physics = nullptr;  // set while simulated
    b2Body* body = nullptr;
    Transform2D placement;            // the object's world placement the body was last synced with
    Vector2 pendingForce;             // pushes asked for before the body existed
    Vector2 pendingImpulse;
};

} // namespace engine
