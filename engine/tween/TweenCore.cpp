#include "engine/tween/TweenCore.h"

#include "engine/core/Assert.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {
// Frame times are floats: a cycle that is this close to its end has ended, so that 60 frames of
// 1/60 s finish a one-second tween on the 60th frame.
constexpr double TimeTolerance = 1e-6;
} // namespace

SlotTable& TweenSlots()
{
    static SlotTable table;
    return table;
}

TweenCore::TweenCore(std::unique_ptr<TweenTrack> valueTrack, const TweenDef& def, ObjectHandle tweenTarget)
    : id(TweenSlots().Allocate(this)), track(std::move(valueTrack)), ease(def.ease),
      duration(std::max(0.0f, def.duration)), delay(std::max(0.0f, def.delay)), loops(def.loops < 0 ? -1 : def.loops),
      loopType(def.loopType), unscaledTime(def.unscaledTime), target(tweenTarget),
      hasTarget(!(tweenTarget == ObjectHandle{}))
{
    BUBBLES_ASSERT(track != nullptr);
}

TweenCore::TweenCore(const SequenceDef& def)
    : id(TweenSlots().Allocate(this)), ease(Ease::Linear), delay(std::max(0.0f, def.delay)),
      loops(def.loops < 0 ? -1 : def.loops), loopType(def.loopType), unscaledTime(def.unscaledTime),
      target(def.target), hasTarget(!(def.target == ObjectHandle{}))
{
}

TweenCore::~TweenCore() { TweenSlots().Release(id); }

bool TweenCore::IsAlive() const
{
    if (killed) return false;
    if (!hasTarget) return true;
    const SceneObject* object = target.Get();
    return object && !object->IsDestroyed();
}

bool TweenCore::IsPlaying() const
{
    if (!IsAlive() || complete) return false;
    return parent ? parent->IsPlaying() : !paused;
}

double TweenCore::Span() const
{
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

void TweenCore::Prepare()
{
    if (track && !Stopped()) track->Prepare();
}

void TweenCore::AdvanceBy(double seconds)
{
    if (paused) {
        Stopped();  // a paused tween still goes with its object
        return;
    }
    Goto(elapsed + seconds, true);
}

void TweenCore::Restart()
{
    if (killed || parent) return;
    if (busy > 0) {
        restartRequested = true;  // done when the running advance returns
        return;
    }
    paused = false;
    Rewind();
}

void TweenCore::Complete()
{
    if (killed || parent) return;
    if (loops < 0) loops = static_cast<int>(std::min<std::int64_t>(cycle + 1, std::numeric_limits<int>::max()));
    if (busy > 0) {
        goal = Span();  // the running advance goes on to the end
        return;
    }
    Goto(Span(), true);
}

void TweenCore::Kill(bool notify)
{
    if (killed) return;
    notify = notify && IsAlive();  // a tween whose object is gone says nothing
    killed = true;
    for (Entry& entry : entries) {
        if (entry.child) entry.child->Kill(notify);
    }
    if (notify && callbacks.onKill) {
        auto call = callbacks.onKill;
        call();
    }
}

void TweenCore::AddChild(double atSeconds, std::unique_ptr<TweenCore> child)
{
    // Programmer errors: a sequence is built before it runs, from tweens that have not run, and
    // an endless tween has no end for the next item to follow.
    BUBBLES_ASSERT(IsSequence() && parent == nullptr && !started && elapsed == 0);
    BUBBLES_ASSERT(child && child->parent == nullptr && !child->started && child->elapsed == 0);
    BUBBLES_ASSERT(child->loops >= 0);
    atSeconds = std::max(0.0, atSeconds);
    child->parent = this;
    child->runner = runner;
    duration = std::max(duration, atSeconds + child->Span());
    lastStart = atSeconds;
    const auto at = std::upper_bound(entries.begin(), entries.end(), atSeconds,
                                     [](double start, const Entry& entry) { return start < entry.start; });
    entries.insert(at, Entry{atSeconds, std::move(child), nullptr});
}

void TweenCore::AddCallback(double atSeconds, std::function<void()> callback)
{
    BUBBLES_ASSERT(IsSequence() && parent == nullptr && !started && elapsed == 0);
    atSeconds = std::max(0.0, atSeconds);
    duration = std::max(duration, atSeconds);
    lastStart = atSeconds;
    const auto at = std::upper_bound(entries.begin(), entries.end(), atSeconds,
                                     [](double start, const Entry& entry) { return start < entry.start; });
    entries.insert(at, Entry{atSeconds, nullptr, std::move(callback)});
}

void TweenCore::AddInterval(double seconds)
{
    BUBBLES_ASSERT(IsSequence() && parent == nullptr && !started && elapsed == 0);
    lastStart = duration;
    duration += std::max(0.0, seconds);
}

void TweenCore::Visit(const std::function<void(TweenCore&)>& visit)
{
    visit(*this);
    for (Entry& entry : entries) {
        if (entry.child) entry.child->Visit(visit);
    }
}

void TweenCore::Goto(double time, bool allowCallbacks)
{
    if (Stopped()) return;
    time = std::clamp(time, 0.0, Span());
    if (time < elapsed) {
        if (started) {
            Backward(time);
        } else {
            elapsed = time;
        }
        return;
    }
    // Nothing to do where it already is, unless it sits at its end without having completed
    // there (a zero-length tween taken back to its start by its sequence).
    if (started && time == elapsed && (complete || time < Span())) return;
    ++busy;
    goal = time;
    Forward(allowCallbacks);
    --busy;
    if (busy == 0 && restartRequested && !killed) {
        restartRequested = false;
        Restart();
    }
}

void TweenCore::Forward(bool allowCallbacks)
{
    if (!started) {
        if (goal + TimeTolerance < delay) {
            elapsed = goal;
            return;
        }
        started = true;
        cycle = 0;
        if (track) track->Capture();
        if (!Fire(callbacks.onStart, allowCallbacks)) return;
    }
    std::int64_t cyclesEnded = 0;
    while (!killed) {
        const double heading = goal;
        const double position = heading - delay;
        const bool endlessInstant = loops < 0 && duration <= 0;
        if (position + TimeTolerance >= static_cast<double>(cycle + 1) * duration && !(endlessInstant && cyclesEnded > 0)) {
            Render(cycle, 1, allowCallbacks);
            if (killed) return;
            if (loops >= 0 && cycle + 1 >= loops) {
                complete = true;
                elapsed = Span();
                if (!Fire(callbacks.onUpdate, allowCallbacks)) return;
                if (!Fire(callbacks.onStepComplete, allowCallbacks)) return;
                if (!Fire(callbacks.onComplete, allowCallbacks)) return;
                if (!parent) Kill(true);
                return;
            }
            if (!Fire(callbacks.onStepComplete, allowCallbacks)) return;
            ++cycle;
            ++cyclesEnded;
            // Into the next cycle: a sequence that restarts takes its children back to their start.
            if (!track && loopType != LoopType::YoYo) RewindChildren();
            continue;
        }
        const double share = duration > 0
                                 ? std::clamp((position - static_cast<double>(cycle) * duration) / duration, 0.0, 1.0)
                                 : 0.0;
        Render(cycle, share, allowCallbacks);
        if (killed) return;
        if (goal != heading) continue;  // a callback asked it to complete
        elapsed = heading;
        if (!Fire(callbacks.onUpdate, allowCallbacks)) return;
        if (goal == heading) return;
    }
}

void TweenCore::Backward(double time)
{
    ++busy;
    complete = false;
    const double position = time - delay;
    std::int64_t toCycle = 0;
    double share = 0;
    if (position > 0 && duration > 0) {
        toCycle = static_cast<std::int64_t>(std::floor(position / duration));
        if (loops >= 0) toCycle = std::min<std::int64_t>(toCycle, loops - 1);
        share = std::clamp((position - static_cast<double>(toCycle) * duration) / duration, 0.0, 1.0);
    }
    toCycle = std::min(toCycle, cycle);
    while (cycle > toCycle && !Stopped()) {
        Render(cycle, 0, false);
        --cycle;
        // Into the end of the cycle before: a restarting sequence takes its children to their end.
        if (!track) MovePlayhead(PlayheadAt(cycle, 1), false);
    }
    if (!Stopped()) Render(cycle, share, false);
    elapsed = time;
    --busy;
}

void TweenCore::Render(std::int64_t cycleIndex, double share, bool allowCallbacks)
{
    if (!track) {
        MovePlayhead(PlayheadAt(cycleIndex, share), allowCallbacks);
        return;
    }
    // A backward yo-yo cycle is the forward one played in reverse, ease and all.
    const double progress = IsBackwardCycle(cycleIndex) ? 1 - share : share;
    track->Apply(ease.Evaluate(static_cast<float>(progress)), loopType == LoopType::Incremental ? cycleIndex : 0);
}

bool TweenCore::IsBackwardCycle(std::int64_t cycleIndex) const
{
    return loopType == LoopType::YoYo && cycleIndex % 2 == 1;
}

double TweenCore::PlayheadAt(std::int64_t cycleIndex, double share) const
{
    return (IsBackwardCycle(cycleIndex) ? 1 - share : share) * duration;
}

void TweenCore::MovePlayhead(double to, bool allowCallbacks)
{
    const double from = playhead;
    if (to > from || (to == from && freshPass && allowCallbacks)) {
        const bool inclusive = freshPass;
        playhead = to;
        freshPass = !allowCallbacks;
        // Items in start order, so a tween that starts where another ends reads its end value.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Entry& entry = entries[i];
            if (entry.start > to) break;
            if (entry.child) {
                if (entry.child->killed) continue;
                entry.child->Goto(to - entry.start, allowCallbacks);
            } else if (allowCallbacks && (inclusive ? entry.start >= from : entry.start > from)) {
                if (!Fire(entry.callback, true)) return;
            }
            // A child's callback may have destroyed the sequence's own target.
            if (Stopped()) return;
        }
    } else if (to < from) {
        playhead = to;
        freshPass = true;
        for (std::size_t i = entries.size(); i-- > 0;) {
            Entry& entry = entries[i];
            if (!entry.child || entry.child->killed || entry.start > from) continue;
            if (to <= entry.start) {
                entry.child->Rewind();
            } else {
                entry.child->Goto(to - entry.start, false);
            }
            if (Stopped()) return;
        }
    }
}

void TweenCore::Rewind()
{
    if (Stopped()) return;
    complete = false;
    if (started) {
        if (track) {
            cycle = 0;
            Render(0, 0, false);
        } else {
            RewindChildren();
        }
    }
    cycle = 0;
    elapsed = 0;
}

void TweenCore::RewindChildren()
{
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (entries[i].child && !entries[i].child->killed) entries[i].child->Rewind();
    }
    playhead = 0;
    freshPass = true;
}

bool TweenCore::Fire(const std::function<void()>& callback, bool allowCallbacks)
{
    if (!allowCallbacks || !callback) return !killed;
    // The target may have gone since the last look (a setter or another callback destroyed it).
    if (Stopped()) return false;
    auto call = callback;
    call();
    return !Stopped();
}

bool TweenCore::Stopped()
{
    if (killed) return true;
    if (!hasTarget) return false;
    const SceneObject* object = target.Get();
    if (object && !object->IsDestroyed()) return false;
    // Its object is gone: nothing may touch it again, so no callback runs either.
    Kill(false);
    return true;
}

} // namespace engine
