#pragma once
// What a tween changes: a value read and written through accessors, eased from a start value
// to an end value. Owned by its tween; called only while the tween's target is alive.

#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/tween/TweenDef.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

template <typename Value>
struct Accessor {
    std::function<Value()> get;
    std::function<void(Value)> set;
};

class TweenTrack {
public:
    TweenTrack() = default;
    TweenTrack(const TweenTrack&) = delete;
    TweenTrack& operator=(const TweenTrack&) = delete;
    virtual ~TweenTrack() = default;

    // When the tween is made: a From track sets its start value at once.
    virtual void Prepare() {}
    // When the tween starts (after its delay): reads the start value.
    virtual void Capture() = 0;
    // Writes the value at an eased share (0 start, 1 end; eases may overshoot), moved on by
    // whole changes for incremental loops.
    virtual void Apply(float eased, std::int64_t increments) = 0;
};

// A float, a vector or a colour blended from its start value; colours stay within their
// channels when an ease overshoots.
std::unique_ptr<TweenTrack> MakeValueTrack(Accessor<float> access, float value, ValueMode mode);
std::unique_ptr<TweenTrack> MakeValueTrack(Accessor<Vector2> access, Vector2 value, ValueMode mode);
std::unique_ptr<TweenTrack> MakeValueTrack(Accessor<Color> access, Color value, ValueMode mode);

// A swing out by amount and back to the start value.
std::unique_ptr<TweenTrack> MakePunchTrack(Accessor<float> access, float amount, const PunchDef& punch);
std::unique_ptr<TweenTrack> MakePunchTrack(Accessor<Vector2> access, Vector2 amount, const PunchDef& punch);

// A position along the path from the start position through the waypoints.
std::unique_ptr<TweenTrack> MakePathTrack(Accessor<Vector2> access, const PathDef& path);

// The shape of a punch at progress t: 0 at both ends, swinging out towards +1.
float PunchShape(float t, const PunchDef& punch);

} // namespace engine
