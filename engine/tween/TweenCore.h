#pragma once
// The record behind a Tween handle: timing (delay, cycles, loops), callbacks, and either a track
// of values or a timeline of children (a sequence). A root is owned by its TweenRunner, a child
// by its sequence. Main thread only; moved on from the world's late hook.
//
// Time runs forward for a root. A sequence playing a yo-yo cycle takes its children backwards;
// callbacks (of the sequence and of its children) fire only while time runs forward.

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SlotTable.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenDef.h"
#include "engine/tween/TweenTrack.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TweenRunner;

class TweenCore {
public:
    struct Callbacks {
        std::function<void()> onStart;         // once, when the delay is over
        std::function<void()> onUpdate;        // after each advance that moved it
        std::function<void()> onStepComplete;  // at the end of every cycle
        std::function<void()> onComplete;      // at the end of the last cycle
        std::function<void()> onKill;          // when it goes (also after completing)
    };

    TweenCore(std::unique_ptr<TweenTrack> valueTrack, const TweenDef& def, ObjectHandle target);
    explicit TweenCore(const SequenceDef& def);
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    ~TweenCore();  // handles read empty from here on; no callback runs

    SlotId Id() const { return id; }
    bool IsSequence() const { return !track; }
    TweenCore* Parent() const { return parent; }
    ObjectHandle Target() const { return target; }
    bool HasTarget() const { return hasTarget; }
    bool UsesUnscaledTime() const { return unscaledTime; }
    // Not killed, and its target (if it has one) not destroyed. A root is killed as it completes.
    bool IsAlive() const;
    bool IsPlaying() const;
    bool IsKilled() const { return killed; }
    double Elapsed() const { return elapsed; }
    // The delay and every cycle; infinite for endless loops.
    double Span() const;
    // One cycle of a sequence's timeline, in seconds.
    double TimelineLength() const { return duration; }
    double LastStart() const { return lastStart; }
    Callbacks& Calls() { return callbacks; }

    TweenRunner* Runner() const { return runner; }
    void SetRunner(TweenRunner* owner, std::size_t index) { runner = owner; rootIndex = index; }
    std::size_t RootIndex() const { return rootIndex; }

    // Runs the track's creation step (a From tween sets its start value at once).
    void Prepare();
    // A root's frame: moves its time on unless paused.
    void AdvanceBy(double seconds);
    void Pause() { paused = true; }
    void Play() { paused = false; }
    // Back to time 0 with the start values (read once, when it first started) and playing.
    void Restart();
    // Plays to the end at once, every callback on the way firing; endless loops end with the
    // running cycle.
    void Complete();
    // Marks it and its children gone; OnKill fires when notify is set.
    void Kill(bool notify);

    // Building a sequence, before it starts.
    void AddChild(double atSeconds, std::unique_ptr<TweenCore> child);
    void AddCallback(double atSeconds, std::function<void()> callback);
    void AddInterval(double seconds);
    // Calls visit for this record and, depth first, for every child.
    void Visit(const std::function<void(TweenCore&)>& visit);

private:
    struct Entry {
        double start = 0;
        std::unique_ptr<TweenCore> child;  // or, when null, a callback at start
        std::function<void()> callback;
    };

    void Goto(double time, bool allowCallbacks);
    void Forward(bool allowCallbacks);
    void Backward(double time);
    void Render(std::int64_t cycleIndex, double share, bool allowCallbacks);
    void MovePlayhead(double to, bool allowCallbacks);
    bool IsBackwardCycle(std::int64_t cycleIndex) const;
    double PlayheadAt(std::int64_t cycleIndex, double share) const;
    // Fires a callback (a copy, so it may replace itself); false when the tween must stop.
    bool Fire(const std::function<void()>& callback, bool allowCallbacks);
    // True when killed; a destroyed target kills it (and its children) without callbacks.
    bool Stopped();
    // Back to time 0 without callbacks, start values shown, ready to play again; what sits at
    // time 0 fires again when played.
    void Rewind();
    void RewindChildren();

    SlotId id;
    std::unique_ptr<TweenTrack> track;  // null for a sequence
    std::vector<Entry> entries;         // a sequence's timeline, by start time
    Easing ease;
    double duration = 0;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    ObjectHandle target;
    bool hasTarget = false;
    Callbacks callbacks;

    TweenRunner* runner = nullptr;
    std::size_t rootIndex = 0;
    TweenCore* parent = nullptr;
    double elapsed = 0;   // seconds from its making, delay included
    double goal = 0;      // where the running advance is heading; Complete moves it to the end
    std::int64_t cycle = 0;
    double playhead = 0;  // a sequence's place in its timeline
    bool freshPass = true;  // the playhead has not fired what sits exactly at its place
    double lastStart = 0;   // where the last added item starts (Join starts there too)
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool restartRequested = false;
    int busy = 0;
};

// The table every Tween handle reads.
SlotTable& TweenSlots();

} // namespace engine
