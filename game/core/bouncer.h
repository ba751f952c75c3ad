#pragma once
// Companion of every ball that moves it between the launcher slots: a curved hop into the
// catapult, or a straight move to a slot. Owned by the ball's object; main thread only.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class bouncer : public engine::Component {
public:
    static constexpr float MoveSeconds = 0.3f;

    // Hops along a curve into the catapult slot; newBall() runs on arrival.
    void bounceToCatapult();
    // Moves to the target: at once during the win sequence, in 0.3 s while playing, else not.
    void bounceTo(engine::Vector3 target);
    // The ball in the catapult becomes the one to shoot; the swap may run again.
    void newBall();

    engine::Vector3 tempPosition;  // start of the last move
    engine::ObjectHandle Meshes;
};
