#pragma once
// The interface a component implements to hear about contacts of its object's colliders (and,
// on a Rigidbody2D's object, of the colliders it carries), while it is enabled on an active
// object that is not being destroyed. Called on the main thread after each physics step, in the
// receiving colliders' creation order; a callback may destroy objects or switch colliders off.
// Exits come in the step after a pair stopped touching or one of its colliders went, as long
// as both colliders still exist.

#include "engine/core/Vector2.h"
#include "engine/scene/ObjectHandle.h"

#include <array>

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;         // world units
    float separation = 0;  // world units, negative while the shapes overlap
};

// One collision seen from the receiving collider. The pointers hold for the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiving collider (this side)
    ObjectHandle gameObject;              // the other collider's object
    Rigidbody2D* rigidbody = nullptr;     // the rigidbody carrying the other collider, if any
    Vector2 normal;                       // unit, from the other collider towards this one; zero on exit
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;                 // zero on exit
    // The other body's velocity minus this one's (world units per second); on enter as it was
    // before the step resolved the contact, otherwise after the step.
    Vector2 relativeVelocity;
};

class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;

    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

} // namespace engine
