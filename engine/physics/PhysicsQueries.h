#pragma once
// The shape queries behind PhysicsWorld's OverlapCircleAll, RaycastAll and LinecastAll, run on
// its Box2D world. Positions and lengths in world units; pixelsPerMeter converts to Box2D's.
// Used by the PhysicsWorld only; main thread.

#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"

#include <vector>

class b2World;

namespace engine {

class Collider2D;

// Every collider within radius of center, exactly (not by bounding boxes), in creation order.
std::vector<Collider2D*> QueryOverlapCircle(const b2World& world, float pixelsPerMeter, Vector2 center,
                                            float radius, LayerMask mask, QueryTriggers triggers);
// Every collider the ray meets within distance, nearest first (ties in creation order); the
// colliders holding the origin come first, at distance 0 with the normal against the ray.
std::vector<RaycastHit2D> QueryRaycast(const b2World& world, float pixelsPerMeter, Vector2 origin,
                                       Vector2 direction, float distance, LayerMask mask, QueryTriggers triggers);

} // namespace engine
