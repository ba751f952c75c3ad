/*
 * Builds a sequence's timeline through its handle. Append, Join and Insert differ only in the
 * start time they pass to Add, which moves the tween from the runner into the sequence's core.
 * Intervals and callbacks go straight to the core, and an empty sequence handle makes each call do
 * nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRunner.h"

#include "engine/core/Assert.h"

#include <utility>

namespace engine {

namespace {
TweenCore* CoreOf(const Tween& tween) { return static_cast<TweenCore*>(TweenSlots().Get(tween.Id())); }
} // namespace

const Sequence& Sequence::Append(const Tween& tween) const
{
    if (const TweenCore* core = Core()) Add(core->TimelineLength(), tween);
    return *this;
}

const Sequence& Sequence::Join(const Tween& tween) const
{
    // An interval counts as the item before: after a 1 s tween and AppendInterval(0.5), Join
    // starts at 1, not 1.5.
    if (const TweenCore* core = Core()) Add(core->LastStart(), tween);
    return *this;
}

const Sequence& Sequence::Insert(float atSeconds, const Tween& tween) const
{
    Add(atSeconds, tween);
    return *this;
}

const Sequence& Sequence::AppendInterval(float seconds) const
{
    if (TweenCore* core = Core()) core->AddInterval(seconds);
    return *this;
}

const Sequence& Sequence::AppendCallback(std::function<void()> callback) const
{
    if (TweenCore* core = Core()) core->AddCallback(core->TimelineLength(), std::move(callback));
    return *this;
}

float Sequence::Duration() const
{
    const TweenCore* core = Core();
    return core ? static_cast<float>(core->TimelineLength()) : 0.0f;
}

void Sequence::Add(double atSeconds, const Tween& tween) const
{
    TweenCore* sequence = Core();
    TweenCore* child = CoreOf(tween);
    if (!sequence || !child || !sequence->IsAlive() || !child->IsAlive()) return;
    // The child must be a root of the same runner, since that runner is asked to give up its
    // ownership next.
    BUBBLES_ASSERT(child != sequence && child->Parent() == nullptr && child->Runner() == sequence->Runner());
    sequence->AddChild(atSeconds, sequence->Runner()->TakeRoot(*child));
}

} // namespace engine
