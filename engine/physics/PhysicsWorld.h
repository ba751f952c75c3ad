#pragma once
// The 2D physics of one World, over Box2D: the bodies and colliders of the world's components,
// the layers and their collision matrix, the fixed-step simulation with its contact callbacks,
// and shape queries. Made by Attach and owned by the caller, who destroys it before the World
// (declare it after the World). Main thread only.
//
// Units: positions, sizes, velocities and forces are world units (the scene's transform
// units). Box2D sees them divided by pixelsPerMeter and works best with shapes of 0.1 to 10 of
// its metres moving less than 2 metres per step, so choose pixelsPerMeter to bring the game's
// sizes into that range.
//
// Each fixed step, after the components' FixedUpdate: bodies and static colliders whose objects
// were moved, turned, scaled, re-layered or re-parented since the last step are brought up to
// date; Box2D steps; dynamic and kinematic bodies write their placement back to their objects;
// then the contact callbacks run (see ContactListener2D). Contacts need a dynamic body on at
// least one side and layers that collide in the matrix.

#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/scene/ObjectHandle.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class ContactTracker;
class Rigidbody2D;
class World;

struct PhysicsWorldDef {
    Vector2 gravity{0, -9.81f};  // world units per second squared
    float pixelsPerMeter = 1;    // world units in one Box2D metre
    int velocityIterations = 8;
    int positionIterations = 3;
};

// One hit of a ray or line. The collider pointer holds until the collider is destroyed; keep
// the object handle when the hit must outlive the frame.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    ObjectHandle object;
    Vector2 point;     // world units
    Vector2 normal;    // unit, out of the collider's surface; against the ray for a start inside
    float distance = 0;  // world units from the ray's origin
    float fraction = 0;  // of the requested length
};

// Whether queries report trigger colliders.
enum class QueryTriggers { Include, Ignore };

class PhysicsWorld {
public:
    // Asserts that the world has no physics yet.
    static std::unique_ptr<PhysicsWorld> Attach(World& world, PhysicsWorldDef def = {});
    // The physics attached to the world; nullptr when there is none.
    static PhysicsWorld* Of(const World& world);

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    Vector2 Gravity() const { return gravity; }
    float PixelsPerMeter() const { return pixelsPerMeter; }
    PhysicsLayers& Layers() { return layers; }
    const PhysicsLayers& Layers() const { return layers; }

    // Queries read the objects' layers as they are now and the shapes as of the last step (or
    // their last change). Colliders come in creation order, hits nearest first (ties in
    // creation order). A ray that starts inside a collider hits it at distance 0.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask = AllLayers,
                                              QueryTriggers triggers = QueryTriggers::Include) const;
    // Fills results with the first colliders of OverlapCircleAll; returns how many.
    int OverlapCircleNonAlloc(Vector2 center, float radius, std::span<Collider2D*> results,
                              LayerMask mask = AllLayers, QueryTriggers triggers = QueryTriggers::Include) const;
    // A zero direction or length only finds the colliders holding the origin.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                         LayerMask mask = AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Include) const;
    std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, LayerMask mask = AllLayers,
                                          QueryTriggers triggers = QueryTriggers::Include) const;

    void SetGravity(Vector2 worldGravity);
    // One fixed step as described above; the frame loop calls it. Direct calls are for tools
    // and benchmarks.
    void Simulate(float stepSeconds);

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    struct Box2DCallbacks;

    // Box2D turns in radians, counter-clockwise like the scene's degrees.
    static constexpr float DegreesToRadians = 3.14159265358979323846f / 180.0f;

    PhysicsWorld(World& world, PhysicsWorldDef def);

    // Registration, called by the components as they are enabled and disabled.
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void UpdateColliderShape(Collider2D& collider);  // size or offset changed: in place
    void RebuildCollider(Collider2D& collider);      // anything else: a new fixture
    void AddBody(Rigidbody2D& rigidbody);
    // With reattach the colliders it carried find their new body at once; without (while the
    // scene is torn down) at the next step.
    void RemoveBody(Rigidbody2D& rigidbody, bool reattach);

    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    Rigidbody2D* FindCarrier(const Collider2D& collider) const;
    void PlaceShape(Collider2D& collider, bool inPlace);
    void SyncFromScene();
    void WriteBackToScene();

    World& world;
    Vector2 gravity;
    float pixelsPerMeter;
    int velocityIterations;
    int positionIterations;
    PhysicsLayers layers;
    std::uint64_t filteredRevision = 0;  // the matrix revision the fixtures were filtered with
    std::unique_ptr<b2World> box2d;
    std::unique_ptr<Box2DCallbacks> callbacks;
    std::unique_ptr<ContactTracker> contacts;
    std::vector<Collider2D*> colliders;  // registered, in creation order
    std::vector<Rigidbody2D*> bodies;    // simulated, in the order they were enabled
    std::uint64_t nextOrder = 1;
    std::uint64_t nextSerial = 1;
    int hookId = 0;
};

} // namespace engine
