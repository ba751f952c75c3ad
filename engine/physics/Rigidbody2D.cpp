/*
 * Keeps a rigidbody's settings and mirrors them into a Box2D body that exists only between
 * CreateBody and DestroyBody. Setters record the setting first, then pass it to the body if there
 * is one, so a later CreateBody starts from the same state. Enabling and disabling go through
 * PhysicsWorld. Values crossing into Box2D are divided by PixelsPerMeter, and velocities read back
 * are multiplied by it. Changes that make Box2D recompute the mass must be followed by ApplyMass.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

namespace engine {

namespace {
constexpr float SmallestMass = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D type)
{
    switch (type) {
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}
} // namespace

Rigidbody2D::Rigidbody2D(Rigidbody2DDef def) : settings(def)
{
    // The argument order matters: std::max returns its first argument when the comparison fails,
    // so a NaN mass becomes SmallestMass, as do 0 and negatives.
    settings.mass = std::max(SmallestMass, settings.mass);
}

Rigidbody2D::~Rigidbody2D()
{
    // Freed without being disabled first: the scene is being torn down, so the colliders it
    // carried are only let go of, and find their new place at the next step.
    if (physics) physics->RemoveBody(*this, false);
}

float Rigidbody2D::PixelsPerMeter() const { return physics ? physics->PixelsPerMeter() : 1.0f; }

Vector2 Rigidbody2D::Velocity() const
{
    // Without a body this is the last velocity set, or the one DestroyBody saved; while simulated,
    // settings.velocity goes stale and only the body's value is current.
    if (!body) return settings.velocity;
    const b2Vec2 velocity = body->GetLinearVelocity();
    return Vector2{velocity.x, velocity.y} * PixelsPerMeter();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    if (settings.bodyType == type) return;
    settings.bodyType = type;
    if (!body) return;
    body->SetType(ToBox2D(type));
    ApplyMass();
}

void Rigidbody2D::SetVelocity(Vector2 velocity)
{
    settings.velocity = velocity;
    if (!body) return;
    const float scale = PixelsPerMeter();
    body->SetLinearVelocity({velocity.x / scale, velocity.y / scale});
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    // Tests the setting, not the body, so the rule also holds before a body exists. Early pushes
    // add up: forces (3, 0) and (1, 2) wait as (4, 2).
    if (settings.bodyType != RigidbodyType2D::Dynamic) return;
    if (!body) {
        (mode == ForceMode2D::Force ? pendingForce : pendingImpulse) += force;
        return;
    }
    // Mass is not scaled: at 100 units per metre, a force of 500 on mass 5 becomes 5, giving 1
    // metre, or 100 world units, per second squared.
    const float scale = PixelsPerMeter();
    const b2Vec2 push(force.x / scale, force.y / scale);
    // Box2D clears the forces after every step, which makes Force act over exactly one step.
    if (mode == ForceMode2D::Force) body->ApplyForceToCenter(push, true);
    else body->ApplyLinearImpulseToCenter(push, true);
}

void Rigidbody2D::SetMass(float mass)
{
    settings.mass = std::max(SmallestMass, mass);
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale)
{
    settings.gravityScale = scale;
    if (!body) return;
    body->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze)
{
    settings.freezeRotation = freeze;
    if (!body) return;
    body->SetFixedRotation(freeze);
    // SetFixedRotation makes Box2D recompute the mass from the fixtures, which would drop the
    // explicit one.
    ApplyMass();
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode)
{
    settings.collisionDetection = mode;
    if (body) body->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::OnEnable()
{
    PhysicsWorld* world = PhysicsWorld::Of(GetWorld());
    if (!world) {
        LogWarning("the rigidbody of \"", ObjectName(), "\" is not simulated: its world has no PhysicsWorld");
        return;
    }
    world->AddBody(*this);
}

void Rigidbody2D::OnDisable()
{
    if (physics) physics->RemoveBody(*this, true);
}

void Rigidbody2D::CreateBody(PhysicsWorld& owner, b2World& world)
{
    // Must come before PixelsPerMeter is called, which falls back to 1 while physics is null.
    physics = &owner;
    placement = Object().WorldTransform();
    const float scale = PixelsPerMeter();
    b2BodyDef def;
    def.type = ToBox2D(settings.bodyType);
    def.position.Set(placement.position.x / scale, placement.position.y / scale);
    def.angle = placement.rotation * PhysicsWorld::DegreesToRadians;
    if (def.type != b2_staticBody) def.linearVelocity.Set(settings.velocity.x / scale, settings.velocity.y / scale);
    def.gravityScale = settings.gravityScale;
    def.fixedRotation = settings.freezeRotation;
    def.bullet = settings.collisionDetection == CollisionDetectionMode2D::Continuous;
    body = world.CreateBody(&def);
    // The new body has no fixtures yet, but its mass must be in place before a pending impulse is
    // divided by it.
    ApplyMass();
    // Emptied before use so the next enable does not repeat them. If the type is no longer
    // dynamic, AddForce drops them.
    const Vector2 force = std::exchange(pendingForce, Vector2{});
    const Vector2 impulse = std::exchange(pendingImpulse, Vector2{});
    if (force != Vector2{}) AddForce(force, ForceMode2D::Force);
    if (impulse != Vector2{}) AddForce(impulse, ForceMode2D::Impulse);
}

void Rigidbody2D::DestroyBody(b2World& world)
{
    // Both the body and physics are still needed here, for the velocity and its scale, so they are
    // cleared last.
    const b2Vec2 velocity = body->GetLinearVelocity();
    settings.velocity = Vector2{velocity.x, velocity.y} * PixelsPerMeter();
    world.DestroyBody(body);
    body = nullptr;
    physics = nullptr;
}

void Rigidbody2D::ApplyMass()
{
    if (!body || body->GetType() != b2_dynamicBody) return;
    // The shapes' area, centre and inertia at unit density, then scaled to the explicit mass.
    float area = 0;
    b2Vec2 weighted(0, 0);
    float inertia = 0;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2MassData shapeMass;
        fixture->GetShape()->ComputeMass(&shapeMass, 1.0f);
        // Shapes without area, such as edges, add nothing; the negated test also skips NaN.
        if (!(shapeMass.mass > 0)) continue;
        area += shapeMass.mass;
        weighted += shapeMass.mass * shapeMass.center;
        // Box2D gives each shape's inertia about the body's origin, so the values can simply be
        // summed.
        inertia += shapeMass.I;
    }
    b2MassData data;
    data.mass = settings.mass;
    data.center.SetZero();
    data.I = 0;  // no shapes: it does not turn
    if (area > 0) {
        data.center = (1.0f / area) * weighted;
        const float offCentre = data.mass * b2Dot(data.center, data.center);
        data.I = inertia * (data.mass / area);
        // Box2D insists on a positive inertia about the centre; a shape too small to have one
        // measurably does not turn.
        if (!(data.I - offCentre > 1e-6f * std::max(offCentre, 1e-6f))) data.I = 0;
    }
    body->SetMassData(&data);
}

} // namespace engine
