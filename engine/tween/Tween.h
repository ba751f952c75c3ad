#pragma once
// A handle to a running tween (or sequence), made by a TweenRunner. Cheap to copy; reads as
// empty once the tween has completed, been killed or lost its target object, and every call on
// an empty handle does nothing. Main thread only.
//
// A tween inside a sequence is played by its sequence: Pause, Play, Restart and Complete on it
// do nothing (Kill removes it from the sequence's play).

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SlotTable.h"

#include <functional>

namespace engine {

class TweenCore;

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(SlotId slotId) : id(slotId) {}

    // Not completed, not killed, and its target (if it has one) not destroyed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active, not paused and not yet at its end.
    bool IsPlaying() const;
    // The object it changes or was tied to; empty for a tween of accessors without one.
    ObjectHandle Target() const;
    // Seconds since it was made (its delay included), by its own clock.
    double Elapsed() const;
    bool operator==(const Tween& other) const { return id == other.id; }
    SlotId Id() const { return id; }

    void Pause() const;
    void Play() const;
    // Back to the beginning (the delay again, the same start values) and playing.
    void Restart() const;
    // Jumps to the end: the end values are set and OnComplete fires once, then it is gone.
    // An endless tween ends with the cycle it is in.
    void Complete() const;
    // Stops it where it is (OnKill fires), or completes it first.
    void Kill(bool complete = false) const;

    // Callbacks; each replaces the one set before. They may kill, complete or make tweens,
    // this one's and its target's included.
    const Tween& OnStart(Callback callback) const;         // once, when its delay is over
    const Tween& OnUpdate(Callback callback) const;        // after each frame that moved it
    const Tween& OnStepComplete(Callback callback) const;  // at the end of every cycle
    const Tween& OnComplete(Callback callback) const;      // once, at the end of the last cycle
    const Tween& OnKill(Callback callback) const;          // when it goes, completed or killed

protected:
    TweenCore* Core() const;

private:
    SlotId id;
};

} // namespace engine
