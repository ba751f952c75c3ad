/*
 * Forwards each call on a tween handle to the core its id finds in the slot table. The handle owns
 * nothing and looks the core up afresh every time, so an id that finds none gives a default answer
 * or no action. Rules for tweens inside a sequence are kept partly here and partly in the core.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"

#include <utility>

namespace engine {

TweenCore* Tween::Core() const { return static_cast<TweenCore*>(TweenSlots().Get(id)); }

bool Tween::IsActive() const
{
    const TweenCore* core = Core();
    // A killed core keeps its slot until it is destroyed, so finding one is not enough.
    return core && core->IsAlive();
}

bool Tween::IsPlaying() const
{
    const TweenCore* core = Core();
    return core && core->IsPlaying();
}

ObjectHandle Tween::Target() const
{
    const TweenCore* core = Core();
    return core ? core->Target() : ObjectHandle{};
}

double Tween::Elapsed() const
{
    const TweenCore* core = Core();
    return core ? core->Elapsed() : 0;
}

void Tween::Pause() const
{
    TweenCore* core = Core();
    // A child's IsPlaying follows its parent and ignores its own pause flag, so the call is
    // refused here.
    if (core && !core->Parent()) core->Pause();
}

void Tween::Play() const
{
    TweenCore* core = Core();
    if (core && !core->Parent()) core->Play();
}

void Tween::Restart() const
{
    // Needs no parent test: the core's Restart and Complete return at once for a child. Called
    // from a callback, the restart waits until the running advance returns.
    if (TweenCore* core = Core()) core->Restart();
}

void Tween::Complete() const
{
    if (TweenCore* core = Core()) core->Complete();
}

void Tween::Kill(bool complete) const
{
    TweenCore* core = Core();
    if (!core) return;
    // Complete does nothing on a child, so a child is killed where it stands even when completion
    // was asked for.
    if (complete && !core->Parent()) {
        core->Complete();  // a completed root is killed as it ends
        return;
    }
    core->Kill(true);
}

const Tween& Tween::OnStart(Callback callback) const
{
    // The core copies a callback before calling it, so one may replace itself here while it runs.
    if (TweenCore* core = Core()) core->Calls().onStart = std::move(callback);
    return *this;
}

const Tween& Tween::OnUpdate(Callback callback) const
{
    if (TweenCore* core = Core()) core->Calls().onUpdate = std::move(callback);
    return *this;
}

const Tween& Tween::OnStepComplete(Callback callback) const
{
    if (TweenCore* core = Core()) core->Calls().onStepComplete = std::move(callback);
    return *this;
}

const Tween& Tween::OnComplete(Callback callback) const
{
    if (TweenCore* core = Core()) core->Calls().onComplete = std::move(callback);
    return *this;
}

const Tween& Tween::OnKill(Callback callback) const
{
    if (TweenCore* core = Core()) core->Calls().onKill = std::move(callback);
    return *this;
}

} // namespace engine
