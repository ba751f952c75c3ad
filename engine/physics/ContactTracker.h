#pragma once
// Follows which collider pairs touch from one physics step to the next and turns the changes
// into enter, stay and exit callbacks on the colliders' objects. Owned by the PhysicsWorld;
// fed by Box2D during the step, dispatching after it. Main thread only.

#include "engine/core/Vector2.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/scene/ComponentHandle.h"

#include <array>
#include <cstdint>
#include <vector>

class b2Contact;
class b2World;

namespace engine {

class Collider2D;
class SceneObject;

class ContactTracker {
public:
    explicit ContactTracker(float pixelsPerMeter);

    // From Box2D's BeginContact, inside the step: keeps the velocities from before the solve.
    void NoteBegin(const b2Contact& contact);
    // After the step: reads the pairs touching now, then calls the listeners of every enter,
    // stay and exit, in the receiving colliders' creation order.
    void Dispatch(const b2World& world);

private:
    enum class Phase { Exit, Enter, Stay };

    struct Side {
        ComponentHandle<Collider2D> collider;
        std::uint64_t order = 0;
        std::uint64_t serial = 0;
    };
    // One touching pair; "low" is the side with the smaller fixture serial.
    struct Pair {
        Side low;
        Side high;
        bool isTrigger = false;
        Vector2 normal;  // from low towards high
        std::array<ContactPoint2D, 2> points{};
        int pointCount = 0;
        Vector2 relativeVelocity;  // high's velocity minus low's
    };
    struct Begin {
        std::uint64_t lowSerial;
        std::uint64_t highSerial;
        Vector2 relativeVelocity;
    };
    struct Event {
        std::uint64_t receiverOrder;
        std::uint64_t otherOrder;
        Phase phase;
        const Pair* pair;
        bool receiverIsLow;
    };

    std::vector<Pair> Collect(const b2World& world) const;
    void Deliver(const Event& event) const;
    static void CallListeners(const Collider2D& receiver, Phase phase, bool isTrigger,
                              const Collision2D& collision, Collider2D& other);

    float pixelsPerMeter;
    std::vector<Pair> touching;  // as of the last step, sorted by serials
    std::vector<Begin> begins;
};

} // namespace engine
