#pragma once
// Creation parameters of tweens and sequences, filled in with designated initialisers:
// runner.Scale(object, {1, 1}, {.duration = 0.3f, .ease = Ease::OutBack}). Plain values.

#include "engine/core/Vector2.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/tween/Easing.h"

#include <vector>

namespace engine {

// How a tween repeats. Restart jumps back to the start values; YoYo plays the cycle backwards
// every second time (the ease mirrored); Incremental starts each cycle where the last ended.
enum class LoopType { Restart, YoYo, Incremental };

// What the given value means: the end value (To), a change from the start value (By), or the
// start value, the tween ending at the value found when it is made (From).
enum class ValueMode { To, By, From };

struct TweenDef {
    float duration = 0;           // seconds of one cycle
    float delay = 0;              // seconds before the first cycle; not repeated by loops
    Easing ease = Ease::OutQuad;  // eases out unless told; Linear for a steady pace; or a curve
    int loops = 1;                // cycles; -1 repeats until killed
    LoopType loopType = LoopType::Restart;
    ValueMode mode = ValueMode::To;
    bool unscaledTime = false;    // runs on real time, also at a time scale of 0
    // Ties a tween of accessors (fades of images and texts) to an object: it dies with it.
    // Tweens made on an object always have that object as their target.
    ObjectHandle target;
};

struct SequenceDef {
    float delay = 0;
    int loops = 1;                // -1 repeats until killed; Incremental repeats as Restart
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    ObjectHandle target;          // the whole sequence dies with this object, when set
};

// A punch swings a value out by an amount and back, losing strength, to end exactly where it
// started.
struct PunchDef {
    int vibrato = 10;        // swings out and back over the duration (at least 1)
    float elasticity = 1;    // 0: never passes the start value; 1: swings as far the other way
};

enum class PathKind { Linear, CatmullRom };

// A path from the object's position (read when the tween starts) through the waypoints.
struct PathDef {
    std::vector<Vector2> waypoints;
    PathKind kind = PathKind::Linear;
    bool constantSpeed = true;  // otherwise each segment takes the same time
    bool local = false;         // waypoints in the parent's space instead of the world's
    int resolution = 10;        // samples per segment for measuring a curved path
};

} // namespace engine
