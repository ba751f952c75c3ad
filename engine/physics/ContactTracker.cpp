/*
 * Turns Box2D's contacts into enter, stay and exit callbacks by comparing the pairs touching now
 * with those kept from the previous Dispatch. NoteBegin records the velocities at which contacts
 * begin; Dispatch then collects the current pairs, merges them with the old ones, sorts the
 * resulting events by collider creation order and delivers them. Each pair is stored with the
 * lower fixture serial first, and its normal and velocity follow that order until Deliver turns
 * them to suit the receiver.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include "engine/scene/SceneObject.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace engine {

namespace {
// Orders pairs by low serial, then by high: (3, 9) comes before (4, 5), and (3, 5) before (3, 9).
// Collect sorts with it and Dispatch merges with it, so both must use the same order.
bool SerialsBefore(std::uint64_t lowA, std::uint64_t highA, std::uint64_t lowB, std::uint64_t highB)
{
    return lowA < lowB || (lowA == lowB && highA < highB);
}

Vector2 ToVector(const b2Vec2& v, float scale) { return {v.x * scale, v.y * scale}; }
} // namespace

ContactTracker::ContactTracker(float pixelsPerMeterValue) : pixelsPerMeter(pixelsPerMeterValue) {}

void ContactTracker::NoteBegin(const b2Contact& contact)
{
    const b2Fixture* fixtureA = contact.GetFixtureA();
    const b2Fixture* fixtureB = contact.GetFixtureB();
    const Collider2D* a = Collider2D::FromFixture(*fixtureA);
    const Collider2D* b = Collider2D::FromFixture(*fixtureB);
    const Vector2 velocityA = ToVector(fixtureA->GetBody()->GetLinearVelocity(), pixelsPerMeter);
    const Vector2 velocityB = ToVector(fixtureB->GetBody()->GetLinearVelocity(), pixelsPerMeter);
    // Both branches store the high side's velocity minus the low side's, as Collect does. If the
    // low one moves at 10 and the high one rests, the result is -10.
    if (a->binding.serial < b->binding.serial) {
        begins.push_back({a->binding.serial, b->binding.serial, velocityB - velocityA});
    } else {
        begins.push_back({b->binding.serial, a->binding.serial, velocityA - velocityB});
    }
}

std::vector<ContactTracker::Pair> ContactTracker::Collect(const b2World& world) const
{
    std::vector<Pair> pairs;
    for (const b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D also lists contacts whose bounding boxes overlap while the shapes do not touch
        // yet.
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        const b2Fixture* fixtureA = contact->GetFixtureA();
        const b2Fixture* fixtureB = contact->GetFixtureB();
        Collider2D* a = Collider2D::FromFixture(*fixtureA);
        Collider2D* b = Collider2D::FromFixture(*fixtureB);
        // Serials identify fixtures, not colliders. A collider whose fixture was made anew
        // therefore counts as a new pair: the old pair exits and the new one enters.
        const bool aIsLow = a->binding.serial < b->binding.serial;
        Collider2D* low = aIsLow ? a : b;
        Collider2D* high = aIsLow ? b : a;

        Pair pair;
        pair.low = {low, low->binding.order, low->binding.serial};
        pair.high = {high, high->binding.order, high->binding.serial};
        pair.isTrigger = fixtureA->IsSensor() || fixtureB->IsSensor();
        const Vector2 velocityA = ToVector(fixtureA->GetBody()->GetLinearVelocity(), pixelsPerMeter);
        const Vector2 velocityB = ToVector(fixtureB->GetBody()->GetLinearVelocity(), pixelsPerMeter);
        pair.relativeVelocity = aIsLow ? velocityB - velocityA : velocityA - velocityB;
        // Sensors get no contact points from Box2D, so a trigger pair keeps an empty normal and no
        // points.
        if (!pair.isTrigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            // Box2D's normal points from fixture A to fixture B.
            const Vector2 normal{manifold.normal.x, manifold.normal.y};
            pair.normal = aIsLow ? normal : -normal;
            pair.pointCount = std::min(contact->GetManifold()->pointCount, b2_maxManifoldPoints);
            for (int i = 0; i < pair.pointCount; ++i) {
                const auto index = static_cast<std::size_t>(i);
                pair.points[index] = {ToVector(manifold.points[i], pixelsPerMeter),
                                      manifold.separations[i] * pixelsPerMeter};
            }
        }
        pairs.push_back(std::move(pair));
    }
    // The merge in Dispatch depends on this order, as Box2D's list comes in an order of its own.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        return SerialsBefore(x.low.serial, x.high.serial, y.low.serial, y.high.serial);
    });
    return pairs;
}

void ContactTracker::Dispatch(const b2World& world)
{
    std::vector<Pair> now = Collect(world);
    std::vector<Pair> before = std::move(touching);
    std::vector<Event> events;
    // Each pair gives two events, one for each collider as receiver. They hold pointers to the
    // pairs, so neither list may grow or shrink until delivery is over.
    auto add = [&](Phase phase, const Pair& pair) {
        events.push_back({pair.low.order, pair.high.order, phase, &pair, true});
        events.push_back({pair.high.order, pair.low.order, phase, &pair, false});
    };
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks both sorted lists together. With (1,2) and (3,4) now and (1,2) and (2,5) before, (1,2)
    // stays, (2,5) exits and (3,4) enters.
    while (i < now.size() || j < before.size()) {
        // Once one list is used up, the other goes first. Testing for the end before comparing
        // also keeps the indexes within the lists.
        const bool nowFirst = j == before.size() ||
            (i < now.size() && SerialsBefore(now[i].low.serial, now[i].high.serial, before[j].low.serial, before[j].high.serial));
        const bool beforeFirst = i == now.size() ||
            (j < before.size() && SerialsBefore(before[j].low.serial, before[j].high.serial, now[i].low.serial, now[i].high.serial));
        if (nowFirst) {
            Pair& entered = now[i++];
            // Enter reports the velocities that met, not the ones the solver left behind.
            for (const Begin& begin : begins) {
                if (begin.lowSerial == entered.low.serial && begin.highSerial == entered.high.serial) {
                    entered.relativeVelocity = begin.relativeVelocity;
                }
            }
            add(Phase::Enter, entered);
        } else if (beforeFirst) {
            add(Phase::Exit, before[j++]);
        } else {
            // The pair from the current list is used, so a stay reports fresh points and
            // velocities.
            add(Phase::Stay, now[i++]);
            ++j;
        }
    }
    // Begins that matched no entered pair, such as contacts already over, go too, so they cannot
    // affect a later Dispatch.
    begins.clear();
    // Sorts by the receiver's creation order, then the other collider's, then the phase, so
    // delivery does not depend on fixture serials or on Box2D's list.
    std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return std::tie(x.receiverOrder, x.otherOrder, x.phase) < std::tie(y.receiverOrder, y.otherOrder, y.phase);
    });
    // The pairs are kept before anything is called: a callback may switch colliders off or
    // destroy them, which the next step sees.
    touching = std::move(now);
    // Moving the vector handed over its storage, so events that point to current pairs now point
    // into touching. Exits point into before, which lives until this function returns.
    for (const Event& event : events) Deliver(event);
}

void ContactTracker::Deliver(const Event& event) const
{
    const Pair& pair = *event.pair;
    const Side& receiverSide = event.receiverIsLow ? pair.low : pair.high;
    const Side& otherSide = event.receiverIsLow ? pair.high : pair.low;
    Collider2D* receiver = receiverSide.collider.Get();
    Collider2D* other = otherSide.collider.Get();
    if (!receiver || !other) return;  // freed since: nobody left to tell, or nothing to tell about

    Collision2D collision;
    if (!pair.isTrigger) {
        collision.collider = other;
        collision.otherCollider = receiver;
        collision.gameObject = other->Object().Handle();
        collision.rigidbody = other->AttachedRigidbody();
        // The stored velocity is high minus low, which is already "other minus this" for the low
        // side. A stored (-10, 0) reaches the low receiver as it is and the high one as (10, 0).
        const float sign = event.receiverIsLow ? 1.0f : -1.0f;
        collision.relativeVelocity = pair.relativeVelocity * sign;
        // An exit carries the pair as last collected; its old points and normal are left out
        // because the shapes no longer touch.
        if (event.phase != Phase::Exit) {
            // The pair's normal points from low to high; the receiver wants it pointing at itself.
            collision.normal = pair.normal * -sign;
            collision.contacts = pair.points;
            collision.contactCount = pair.pointCount;
        }
    }
    CallListeners(*receiver, event.phase, pair.isTrigger, collision, *other);
}

// Works in two passes: it gathers handles to the listeners first, then calls them. A callback may
// destroy components or change an object's list, which would upset a loop calling them directly
// from that list.
void ContactTracker::CallListeners(const Collider2D& receiver, Phase phase, bool isTrigger,
                                   const Collision2D& collision, Collider2D& other)
{
    // The receiver's object hears, and so does the object of the rigidbody carrying it.
    std::vector<ComponentHandle<Component>> listeners;
    auto gather = [&](const SceneObject& object) {
        for (std::size_t k = 0; k < object.ComponentCount(); ++k) {
            Component* component = object.ComponentAt(k);
            if (dynamic_cast<ContactListener2D*>(component)) listeners.emplace_back(component);
        }
    };
    gather(receiver.Object());
    // When the rigidbody sits on the receiver's own object, that object is not gathered again, so
    // its listeners hear once.
    if (const Rigidbody2D* carrier = receiver.AttachedRigidbody(); carrier && &carrier->Object() != &receiver.Object()) {
        gather(carrier->Object());
    }
    for (const auto& handle : listeners) {
        Component* component = handle.Get();
        // Checked just before each call, because an earlier listener in this loop may have
        // destroyed or disabled this one.
        if (!component || component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
        // The handle is to a plain Component, so the cast is repeated; it succeeds because gather
        // kept just the components that passed it.
        auto* listener = dynamic_cast<ContactListener2D*>(component);
        if (isTrigger) {
            switch (phase) {
            case Phase::Enter: listener->OnTriggerEnter2D(other); break;
            case Phase::Stay: listener->OnTriggerStay2D(other); break;
            case Phase::Exit: listener->OnTriggerExit2D(other); break;
            }
        } else {
            switch (phase) {
            case Phase::Enter: listener->OnCollisionEnter2D(collision); break;
            case Phase::Stay: listener->OnCollisionStay2D(collision); break;
            case Phase::Exit: listener->OnCollisionExit2D(collision); break;
            }
        }
    }
}

} // namespace engine
