/*
 * Keeps a Box2D world in step with the scene. Each fixed step copies scene changes into Box2D,
 * advances it, writes the bodies' poses back and then lets the ContactTracker call listeners. A
 * collider's fixture sits on the body of its carrier, the nearest rigidbody at or above it, or
 * else on a static body of its own. Its binding records which, together with the placement last
 * seen, so that later changes show up as differences. Adding or removing a rigidbody moves the
 * colliders under it from one kind of body to the other.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Assert.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace engine {

namespace {
// Box2D cannot weigh or collide shapes thinner than this (metres); a collider scaled below it
// takes no part until it grows again.
constexpr float SmallestExtent = 1e-3f;

// The physics attached to each world, for PhysicsWorld::Of.
std::vector<std::pair<const World*, PhysicsWorld*>> attached;

// Compares exactly, without a tolerance: an object that has not moved yields the same floats
// again, while even the smallest real move must reach Box2D.
bool SamePlacement(const Transform2D& a, const Transform2D& b)
{
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

// The object's placement in an ancestor's local space (identity for the ancestor itself),
// combined from the local placements in between; nothing when it is not under the ancestor.
std::optional<Transform2D> RelativePlacement(const SceneObject& object, const SceneObject& ancestor)
{
    Transform2D relative;
    for (const SceneObject* at = &object; at != &ancestor; at = at->Parent()) {
        if (!at) return std::nullopt;
        // Each ancestor on the way up wraps the result so far, so a grandchild gives
        // Combine(child, Combine(grandchild, identity)); the order of the arguments matters.
        relative = Transform2D::Combine(at->Local(), relative);
    }
    return relative;
}
} // namespace

// Box2D keeps plain pointers to the filter and the listener, and these hold references to the
// layers and the tracker, so all four must stay in place for as long as the b2World steps.
struct PhysicsWorld::Box2DCallbacks {
    // Pairs meet only when the matrix lets their objects' layers collide.
    class Filter final : public b2ContactFilter {
    public:
        explicit Filter(const PhysicsLayers& layersRef) : layers(layersRef) {}
        // Takes the place of Box2D's own category and mask test. The layers are read at the time
        // of the call, but Box2D asks again about an existing contact only after it is flagged,
        // which is why SyncFromScene calls Refilter.
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
        {
            return layers.GetLayerCollision(Collider2D::FromFixture(*a)->Object().Layer(),
                                            Collider2D::FromFixture(*b)->Object().Layer());
        }

    private:
        const PhysicsLayers& layers;
    };
    class Listener final : public b2ContactListener {
    public:
        explicit Listener(ContactTracker& trackerRef) : tracker(trackerRef) {}
        void BeginContact(b2Contact* contact) override { tracker.NoteBegin(*contact); }

    private:
        ContactTracker& tracker;
    };

    Box2DCallbacks(const PhysicsLayers& layers, ContactTracker& tracker) : filter(layers), listener(tracker) {}
    Filter filter;
    Listener listener;
};

// The caller owns the result. The attached list only borrows the pointer, and the destructor takes
// the entry out again.
std::unique_ptr<PhysicsWorld> PhysicsWorld::Attach(World& world, PhysicsWorldDef def)
{
    BUBBLES_ASSERT(Of(world) == nullptr);
    BUBBLES_ASSERT(def.pixelsPerMeter > 0 && std::isfinite(def.pixelsPerMeter));
    std::unique_ptr<PhysicsWorld> physics(new PhysicsWorld(world, def));
    attached.emplace_back(&world, physics.get());
    return physics;
}

PhysicsWorld* PhysicsWorld::Of(const World& world)
{
    for (const auto& [owner, physics] : attached) {
        if (owner == &world) return physics;
    }
    return nullptr;
}

// Both iteration counts are raised to at least 1. Gravity is converted to metres: -981 units at
// 100 pixels per metre becomes -9.81.
PhysicsWorld::PhysicsWorld(World& worldRef, PhysicsWorldDef def)
    : world(worldRef),
      gravity(def.gravity),
      pixelsPerMeter(def.pixelsPerMeter),
      velocityIterations(std::max(1, def.velocityIterations)),
      positionIterations(std::max(1, def.positionIterations)),
      filteredRevision(layers.Revision()),
      box2d(std::make_unique<b2World>(b2Vec2(gravity.x / pixelsPerMeter, gravity.y / pixelsPerMeter))),
      contacts(std::make_unique<ContactTracker>(pixelsPerMeter))
{
    callbacks = std::make_unique<Box2DCallbacks>(layers, *contacts);
    box2d->SetContactFilter(&callbacks->filter);
    box2d->SetContactListener(&callbacks->listener);
    // Nothing sleeps: a sleeping body would not notice a static collider moved onto it, and a
    // game has few moving bodies for sleep to save time on.
    box2d->SetAllowSleeping(false);
    hookId = world.AddFixedStepHook([this](float stepSeconds) { Simulate(stepSeconds); });
}

// The World must still be alive here. Its hook goes first, since it captured this and would
// otherwise step a dead object.
PhysicsWorld::~PhysicsWorld()
{
    world.RemoveHook(hookId);
    // The components outlive this: they are told they are out of the physics, and Box2D frees
    // every body and fixture with its world.
    for (Collider2D* collider : colliders) {
        // The order survives the reset, so the collider keeps its creation number if it is added
        // to a physics again.
        const std::uint64_t order = collider->binding.order;
        collider->binding = {};
        collider->binding.order = order;
    }
    for (Rigidbody2D* rigidbody : bodies) {
        rigidbody->physics = nullptr;
        rigidbody->body = nullptr;
    }
    box2d.reset();
    std::erase_if(attached, [this](const auto& entry) { return entry.second == this; });
}

void PhysicsWorld::SetGravity(Vector2 worldGravity)
{
    gravity = worldGravity;
    box2d->SetGravity({gravity.x / pixelsPerMeter, gravity.y / pixelsPerMeter});
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, LayerMask mask,
                                                        QueryTriggers triggers) const
{
    return QueryOverlapCircle(*box2d, pixelsPerMeter, center, radius, mask, triggers);
}

// Copies the matches with the lowest creation order: with 5 found and room for 3, it returns 3 and
// drops the other two. Entries past the returned count are left untouched.
int PhysicsWorld::OverlapCircleNonAlloc(Vector2 center, float radius, std::span<Collider2D*> results,
                                        LayerMask mask, QueryTriggers triggers) const
{
    const std::vector<Collider2D*> found = OverlapCircleAll(center, radius, mask, triggers);
    const std::size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   LayerMask mask, QueryTriggers triggers) const
{
    return QueryRaycast(*box2d, pixelsPerMeter, origin, direction, distance, mask, triggers);
}

// QueryRaycast normalizes the direction, so the unscaled difference will do. From (0, 0) to (30,
// 40) the ray is 50 long; equal ends find only the colliders holding that point.
std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vector2 start, Vector2 end, LayerMask mask,
                                                    QueryTriggers triggers) const
{
    const Vector2 along = end - start;
    return QueryRaycast(*box2d, pixelsPerMeter, start, along, along.Length(), mask, triggers);
}

// The order matters. Scene changes must be in Box2D before it steps, and the new poses must be in
// the scene before listeners look at it. Dispatch comes after Step because Box2D locks its world
// while stepping, so bodies cannot be created or destroyed from inside.
void PhysicsWorld::Simulate(float stepSeconds)
{
    if (!(stepSeconds > 0)) return;
    SyncFromScene();
    box2d->Step(stepSeconds, velocityIterations, positionIterations);
    WriteBackToScene();
    contacts->Dispatch(*box2d);
}

void PhysicsWorld::AddCollider(Collider2D& collider)
{
    Collider2D::Binding& binding = collider.binding;
    // An order of 0 marks a collider not numbered yet. One that returns keeps its number, so with
    // 3 and 8 in the list, a returning 5 goes between them.
    if (binding.order == 0) binding.order = nextOrder++;
    const auto at = std::upper_bound(colliders.begin(), colliders.end(), binding.order,
                                     [](std::uint64_t order, const Collider2D* other) { return order < other->binding.order; });
    colliders.insert(at, &collider);
    binding.physics = this;
    AttachCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider)
{
    DetachCollider(collider);
    std::erase(colliders, &collider);
    collider.binding.physics = nullptr;
}

void PhysicsWorld::UpdateColliderShape(Collider2D& collider)
{
    if (!collider.binding.ownBody && !collider.binding.carrier) return;  // placed at the next step
    PlaceShape(collider, true);
}

void PhysicsWorld::RebuildCollider(Collider2D& collider)
{
    // The new fixture gets a new serial, so the ContactTracker, which keys its pairs by serial,
    // sees a different partner. Changes of size go through PlaceShape in place to avoid that.
    DetachCollider(collider);
    AttachCollider(collider);
}

Rigidbody2D* PhysicsWorld::FindCarrier(const Collider2D& collider) const
{
    // A rigidbody whose destruction is pending still carries until it goes at the end of the
    // frame, so this looks at every component, not only the ones GetComponent would return.
    const SceneObject* at = &collider.Object();
    // Starts at the collider's own object and climbs, so the nearest rigidbody wins. One without a
    // body is passed over, which lets colliders attach higher up or become static.
    do {
        for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
            auto* rigidbody = dynamic_cast<Rigidbody2D*>(at->ComponentAt(i));
            if (rigidbody && rigidbody->physics == this && rigidbody->body) return rigidbody;
        }
        at = at->Parent();
    } while (at);
    return nullptr;
}

// Expects a detached collider: it overwrites the carrier and creates a body without releasing
// earlier ones.
void PhysicsWorld::AttachCollider(Collider2D& collider)
{
    Collider2D::Binding& binding = collider.binding;
    const SceneObject& object = collider.Object();
    binding.carrier = FindCarrier(collider);
    binding.parent = object.Parent();
    binding.layer = object.Layer();
    if (!binding.carrier) {
        b2BodyDef def;
        def.type = b2_staticBody;
        binding.ownBody = box2d->CreateBody(&def);
    }
    PlaceShape(collider, false);
}

void PhysicsWorld::DetachCollider(Collider2D& collider)
{
    Collider2D::Binding& binding = collider.binding;
    // The carrier is saved first because the binding is cleared before its mass is applied again.
    // Box2D resets a body's mass when a fixture is destroyed, so the rigidbody has to set it anew.
    Rigidbody2D* carrier = binding.carrier;
    b2Body* body = carrier ? carrier->body : binding.ownBody;
    if (binding.fixture && body) body->DestroyFixture(binding.fixture);
    binding.fixture = nullptr;
    if (binding.ownBody) box2d->DestroyBody(binding.ownBody);
    binding.ownBody = nullptr;
    binding.carrier = nullptr;
    if (carrier) carrier->ApplyMass();
}

// Builds the shape in its body's frame and records the placement it was built from, which
// SyncFromScene compares against. With inPlace an existing fixture is resized and keeps its
// contacts; otherwise it is replaced.
void PhysicsWorld::PlaceShape(Collider2D& collider, bool inPlace)
{
    Collider2D::Binding& binding = collider.binding;
    const ColliderOutline2D outline = collider.Outline();
    const SceneObject& object = collider.Object();

    // The shape's centre and turn in its body's frame, and the scale of its object.
    Vector2 center;
    float angle = 0;
    Vector2 scale;
    b2Body* body = nullptr;
    if (binding.carrier) {
        const Transform2D relative = RelativePlacement(object, binding.carrier->Object()).value_or(Transform2D{});
        binding.placement = relative;
        binding.carrierScale = binding.carrier->placement.scale;
        // With no turn, a relative position of (10, 0), a relative scale of 1, an offset of (5, 0)
        // and a carrier scale of 2, the centre is at (30, 0), or 0.3 metres at 100 pixels per
        // metre.
        center = Scale(relative.Apply(outline.offset), binding.carrierScale);
        angle = relative.rotation * DegreesToRadians;
        scale = Scale(binding.carrierScale, relative.scale);
        body = binding.carrier->body;
    } else {
        const Transform2D placement = object.WorldTransform();
        binding.placement = placement;
        // Neither position nor rotation enters here, because a static collider's own body carries
        // both; the angle stays 0.
        center = Scale(outline.offset, placement.scale);
        scale = placement.scale;
        body = binding.ownBody;
    }
    center = center / pixelsPerMeter;
    // A negative scale mirrors the centre computed above, but sizes must stay positive.
    scale = Vector2{std::abs(scale.x), std::abs(scale.y)} / pixelsPerMeter;

    b2CircleShape circle;
    b2PolygonShape box;
    bool degenerate = false;
    if (outline.shape == ColliderShape2D::Circle) {
        circle.m_p.Set(center.x, center.y);
        circle.m_radius = outline.radius * std::max(scale.x, scale.y);
        degenerate = !(circle.m_radius >= SmallestExtent);
    } else {
        const float halfWidth = outline.size.x * scale.x / 2;
        const float halfHeight = outline.size.y * scale.y / 2;
        box.SetAsBox(halfWidth, halfHeight, b2Vec2(center.x, center.y), angle);
        // At 100 pixels per metre and scale 1, a box 0.1 units high has a half height of 0.0005
        // metres and is left out. The negated test catches NaN as well.
        degenerate = !(halfWidth >= SmallestExtent && halfHeight >= SmallestExtent);
    }

    // A degenerate collider keeps its body but loses its fixture. Once it grows again, the missing
    // fixture leads to the creating branch below, even with inPlace set.
    if (degenerate || !inPlace) {
        if (binding.fixture) body->DestroyFixture(binding.fixture);
        binding.fixture = nullptr;
    }
    if (!degenerate && binding.fixture) {
        // Resized in place, so its contacts go on; moving the body below refreshes its bounds.
        b2Shape* shape = binding.fixture->GetShape();
        // The casts rely on a collider keeping the kind of shape its fixture was created with.
        if (outline.shape == ColliderShape2D::Circle) *static_cast<b2CircleShape*>(shape) = circle;
        else *static_cast<b2PolygonShape*>(shape) = box;
    } else if (!degenerate) {
        b2FixtureDef def;
        def.shape = outline.shape == ColliderShape2D::Circle ? static_cast<const b2Shape*>(&circle) : &box;
        def.density = 0;  // the rigidbody sets its mass itself
        // Material and trigger flag are copied only when a fixture is created; resizing in place
        // leaves the old values.
        def.friction = collider.material.friction;
        def.restitution = collider.material.bounciness;
        def.isSensor = collider.isTrigger;
        // Callbacks and queries get from a fixture back to its collider, so the collider must be
        // detached before it is destroyed.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
        binding.fixture = body->CreateFixture(&def);
        binding.serial = nextSerial++;
    }

    if (binding.carrier) {
        body->SetTransform(body->GetPosition(), body->GetAngle());
        binding.carrier->ApplyMass();
    } else {
        const Transform2D& placement = binding.placement;
        body->SetTransform({placement.position.x / pixelsPerMeter, placement.position.y / pixelsPerMeter},
                           placement.rotation * DegreesToRadians);
    }
}

void PhysicsWorld::AddBody(Rigidbody2D& rigidbody)
{
    // The body has to exist first, because FindCarrier passes over rigidbodies without one.
    rigidbody.CreateBody(*this, *box2d);
    bodies.push_back(&rigidbody);

    // The colliders of its object and below move onto it, unless a nearer rigidbody has them.
    const SceneObject& object = rigidbody.Object();
    for (Collider2D* collider : colliders) {
        const SceneObject& at = collider->Object();
        if (&at != &object && !at.IsChildOf(object)) continue;
        if (FindCarrier(*collider) != collider->binding.carrier) RebuildCollider(*collider);
    }
}

// Without reattach the carried colliders stay listed but have no body; the next SyncFromScene
// attaches any that are still there.
void PhysicsWorld::RemoveBody(Rigidbody2D& rigidbody, bool reattach)
{
    std::vector<Collider2D*> carried;
    for (Collider2D* collider : colliders) {
        if (collider->binding.carrier != &rigidbody) continue;
        // Done while the body still exists, since Box2D frees a body's fixtures along with it and
        // the bindings would be left pointing at them. Detaching also clears the carrier, hence
        // the separate list.
        DetachCollider(*collider);
        carried.push_back(collider);
    }
    rigidbody.DestroyBody(*box2d);
    std::erase(bodies, &rigidbody);
    if (!reattach) return;
    for (Collider2D* collider : carried) AttachCollider(*collider);
}

// Bodies come before colliders, whose checks read the carrier's fresh scale. Attaching and
// rebuilding never change the colliders list, so they are fine inside the loop.
void PhysicsWorld::SyncFromScene()
{
    const bool refilterAll = layers.Revision() != filteredRevision;
    filteredRevision = layers.Revision();

    for (Rigidbody2D* rigidbody : bodies) {
        const Transform2D now = rigidbody->Object().WorldTransform();
        const Transform2D& was = rigidbody->placement;
        if (now.position != was.position || now.rotation != was.rotation) {
            // Moved by the game rather than by the physics: it is put there.
            rigidbody->body->SetTransform({now.position.x / pixelsPerMeter, now.position.y / pixelsPerMeter},
                                          now.rotation * DegreesToRadians);
        }
        // A change of scale alone does not move the body; the loop below notices it by comparing
        // with carrierScale.
        rigidbody->placement = now;
    }

    for (Collider2D* collider : colliders) {
        Collider2D::Binding& binding = collider->binding;
        const SceneObject& object = collider->Object();
        if (!binding.ownBody && !binding.carrier) {
            AttachCollider(*collider);  // its rigidbody went while the scene was torn down
            continue;
        }
        // Its own parent is watched here; rigidbodies coming and going above it are seen by
        // AddBody and RemoveBody. (A static collider whose ancestor moves under a rigidbody
        // higher up stays static until it is enabled again.)
        if (object.Parent() != binding.parent) {
            // Stored even if the carrier turns out the same, so the climb through the ancestors is
            // not repeated every step.
            binding.parent = object.Parent();
            if (FindCarrier(*collider) != binding.carrier) {
                RebuildCollider(*collider);
                continue;
            }
        }
        // A degenerate collider has no fixture to filter, but its layer is still recorded below.
        if (binding.fixture && (refilterAll || object.Layer() != binding.layer)) binding.fixture->Refilter();
        binding.layer = object.Layer();

        if (binding.carrier) {
            const std::optional<Transform2D> relative = RelativePlacement(object, binding.carrier->Object());
            if (!relative) {
                RebuildCollider(*collider);  // moved out from under its rigidbody higher up the tree
            } else if (!SamePlacement(*relative, binding.placement) ||
                       binding.carrier->placement.scale != binding.carrierScale) {
                PlaceShape(*collider, true);
            }
            continue;
        }
        const Transform2D now = object.WorldTransform();
        // A new scale needs a new shape, and PlaceShape moves the body as well. Without one,
        // moving the body is enough and the shape stays as it is.
        if (now.scale != binding.placement.scale) {
            PlaceShape(*collider, true);
        } else if (now.position != binding.placement.position || now.rotation != binding.placement.rotation) {
            binding.ownBody->SetTransform({now.position.x / pixelsPerMeter, now.position.y / pixelsPerMeter},
                                          now.rotation * DegreesToRadians);
            binding.placement = now;
        }
    }
}

void PhysicsWorld::WriteBackToScene()
{
    for (Rigidbody2D* rigidbody : bodies) {
        // Box2D does not move static bodies, so the scene stays the authority for them.
        if (rigidbody->settings.bodyType == RigidbodyType2D::Static) continue;
        SceneObject& object = rigidbody->Object();
        const b2Vec2 position = rigidbody->body->GetPosition();
        object.SetPosition(Vector2{position.x, position.y} * pixelsPerMeter);
        object.SetRotation(rigidbody->body->GetAngle() / DegreesToRadians);
        // Read back from the scene rather than computed, so that rounding in the conversion does
        // not look like a move by the game at the next SyncFromScene.
        rigidbody->placement = object.WorldTransform();
    }
}

} // namespace engine
