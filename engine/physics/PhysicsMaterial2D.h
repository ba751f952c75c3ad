#pragma once
// The surface of a collider: how it rubs and how it bounces. A plain value. Where two colliders
// touch, the friction is the geometric mean of theirs and the bounciness the larger of the two;
// impacts slower than one Box2D metre per second (see pixelsPerMeter) do not bounce.

namespace engine {

struct PhysicsMaterial2D {
    float friction = 0;    // 0 slides freely
    float bounciness = 0;  // restitution: 0 stops dead, 1 bounces back at full speed
};

} // namespace engine
