/*
 * Answers circle and ray queries on the Box2D world. A bounding box search narrows the fixtures,
 * then exact tests and the layer and trigger filter decide which colliders count. World units are
 * divided by pixelsPerMeter on the way in and hit points multiplied by it on the way out. A ray
 * first gathers the colliders holding its origin, so that the cast after it can skip them. Both
 * queries sort last, because Box2D reports fixtures in the order of its tree.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/physics/Collider2D.h"

#include "engine/scene/SceneObject.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An endless ray is cut to this many world units.
constexpr float LongestRay = 1e6f;

bool Accepts(const Collider2D& collider, LayerMask mask, QueryTriggers triggers)
{
    if ((mask & PhysicsLayers::MaskOf(collider.Object().Layer())) == 0) return false;
    return triggers == QueryTriggers::Include || !collider.IsTrigger();
}

// Collects the fixtures whose bounding boxes meet the query box.
class BoxCandidates final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override
    {
        found.push_back(fixture);
        // Returning false would end the search at this fixture.
        return true;
    }
    std::vector<b2Fixture*> found;
};

// The first insideCount hits are those QueryRaycast found at the origin. They are kept as a count,
// not an iterator, because push_back may move the vector's storage between reports.
class RayHits final : public b2RayCastCallback {
public:
    RayHits(LayerMask maskValue, QueryTriggers triggersValue, float lengthValue, float scale,
            std::vector<RaycastHit2D>& hitsRef, std::size_t insideCountValue)
        : mask(maskValue), triggers(triggersValue), length(lengthValue), pixelsPerMeter(scale),
          hits(hitsRef), insideCount(insideCountValue) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        Collider2D* collider = Collider2D::FromFixture(*fixture);
        if (!Accepts(*collider, mask, triggers)) return -1;  // filtered: the ray goes on unclipped
        // A collider holding the origin is already reported at distance 0.
        const auto inside = hits.begin() + static_cast<std::ptrdiff_t>(insideCount);
        if (std::any_of(hits.begin(), inside, [&](const RaycastHit2D& hit) { return hit.collider == collider; })) return 1;
        // The fraction runs from 0 at the start to 1 at the end of the ray, so 0.25 of a ray 400
        // units long is a distance of 100.
        hits.push_back({collider, collider->Object().Handle(), {point.x * pixelsPerMeter, point.y * pixelsPerMeter},
                        {normal.x, normal.y}, fraction * length, fraction});
        return 1;  // keep the whole ray: every hit is wanted
    }

private:
    LayerMask mask;
    QueryTriggers triggers;
    float length;
    float pixelsPerMeter;
    std::vector<RaycastHit2D>& hits;
    std::size_t insideCount;
};

// The box encloses the circle, so its corners let in fixtures the circle misses, and callers must
// test each result themselves. A half extent of 0 searches at a single point.
std::vector<b2Fixture*> FixturesNear(const b2World& world, b2Vec2 center, float halfExtent)
{
    BoxCandidates candidates;
    b2AABB box;
    box.lowerBound = center - b2Vec2(halfExtent, halfExtent);
    box.upperBound = center + b2Vec2(halfExtent, halfExtent);
    world.QueryAABB(&candidates, box);
    return std::move(candidates.found);
}

// Whether the fixture comes within radius (Box2D metres) of the point; the skin Box2D keeps
// around polygons does not count.
bool Overlaps(const b2Fixture& fixture, b2Vec2 point, float radius)
{
    const b2Shape* shape = fixture.GetShape();
    b2DistanceInput input;
    input.proxyA.Set(shape, 0);
    input.proxyB.Set(&point, 1, 0.0f);
    input.transformA = fixture.GetBody()->GetTransform();
    input.transformB.SetIdentity();
    // Without radii Box2D measures a circle from its centre, so its radius is added below. A
    // circle of radius 0.5 whose centre is 1.4 away is within a radius of 1, since 1.4 <= 1 + 0.5.
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    const float shapeRadius = shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0.0f;
    return output.distance <= radius + shapeRadius;
}
} // namespace

std::vector<Collider2D*> QueryOverlapCircle(const b2World& world, float pixelsPerMeter, Vector2 center,
                                            float radius, LayerMask mask, QueryTriggers triggers)
{
    std::vector<Collider2D*> found;
    // The negated comparison also turns away NaN, which fails every comparison.
    if (!(radius >= 0) || !std::isfinite(radius)) return found;
    const b2Vec2 point(center.x / pixelsPerMeter, center.y / pixelsPerMeter);
    const float meters = radius / pixelsPerMeter;
    for (b2Fixture* fixture : FixturesNear(world, point, meters)) {
        Collider2D* collider = Collider2D::FromFixture(*fixture);
        if (Accepts(*collider, mask, triggers) && Overlaps(*fixture, point, meters)) found.push_back(collider);
    }
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->CreationOrder() < b->CreationOrder(); });
    return found;
}

std::vector<RaycastHit2D> QueryRaycast(const b2World& world, float pixelsPerMeter, Vector2 origin,
                                       Vector2 direction, float distance, LayerMask mask, QueryTriggers triggers)
{
    std::vector<RaycastHit2D> hits;
    if (!(distance >= 0)) return hits;
    // Infinity passes the check above and is cut here, since the end point must be finite.
    distance = std::min(distance, LongestRay);
    const Vector2 unit = direction.Normalized();
    const b2Vec2 start(origin.x / pixelsPerMeter, origin.y / pixelsPerMeter);

    for (b2Fixture* fixture : FixturesNear(world, start, 0.0f)) {
        Collider2D* collider = Collider2D::FromFixture(*fixture);
        if (!Accepts(*collider, mask, triggers) || !fixture->TestPoint(start)) continue;
        hits.push_back({collider, collider->Object().Handle(), origin, -unit, 0.0f, 0.0f});
    }
    const b2Vec2 end(start.x + unit.x * distance / pixelsPerMeter, start.y + unit.y * distance / pixelsPerMeter);
    // Box2D needs a ray with some length; at distance 0 the result is just the colliders holding
    // the origin.
    if ((end - start).LengthSquared() > 0) {
        RayHits callback(mask, triggers, distance, pixelsPerMeter, hits, hits.size());
        world.RayCast(&callback, start, end);
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->CreationOrder() < b.collider->CreationOrder();
    });
    return hits;
}

} // namespace engine
