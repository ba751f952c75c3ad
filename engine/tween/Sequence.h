#pragma once
// A handle to a sequence: a timeline of tweens and callbacks played as one tween, with its own
// delay and loops. Build it in the frame it is made, before it runs: the tweens added move out
// of the runner into the sequence, which then plays (and kills) them. Cheap to copy.
//
// Timeline: Append puts an item at the current end; Join starts it with the item added just
// before; Insert puts it at a time; intervals leave gaps. Callbacks fire when play passes them
// going forward (a yo-yo sequence's backward cycles fire nothing).

#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(SlotId slotId) : Tween(slotId) {}

    // A tween that has not started, not endless and in no other sequence; an empty handle
    // (its target already gone, say) adds nothing.
    const Sequence& Append(const Tween& tween) const;
    const Sequence& Join(const Tween& tween) const;
    const Sequence& Insert(float atSeconds, const Tween& tween) const;
    const Sequence& AppendInterval(float seconds) const;
    const Sequence& AppendCallback(std::function<void()> callback) const;

    // Seconds of one cycle of the timeline (delay and loops not counted).
    float Duration() const;

private:
    void Add(double atSeconds, const Tween& tween) const;
};

} // namespace engine
