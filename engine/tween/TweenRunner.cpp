/*
 * Makes tweens on objects and accessors, and steps them once per pass from the world's late hook.
 * A creation call builds accessors, wraps them in a track and hands that to Make, which prepares a
 * record that Add appends to the list of roots. Each root knows its index in that list, so a root
 * moved into a sequence leaves a null slot behind, and only Compact, at the end of a pass, closes
 * gaps and renumbers. Killing and completing gather ids first, because callbacks may change the
 * list.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTrack.h"

#include "engine/core/Assert.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TimeState.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Which runner belongs to which world. A world keeps its runner alive through its late hook, so
// an entry expires with its world (and a new world at the same address gets a new runner).
struct RunnerEntry {
    // Compared by address only, never dereferenced, so it may outlast its world.
    const World* world;
    // Weak, because the late hook holds the owning pointer; a strong one here would keep the
    // runner alive after its world.
    std::weak_ptr<TweenRunner> runner;
};

std::vector<RunnerEntry>& Runners()
{
    static std::vector<RunnerEntry> entries;
    return entries;
}

// Reads and writes one transform value of an object; an object that is gone reads as zero and
// ignores writes (tweens check their target before each step, so that is only a safety net).
template <typename Value, Value (SceneObject::*Getter)() const, void (SceneObject::*Setter)(Value)>
Accessor<Value> PropertyOf(ObjectHandle handle)
{
    // The handle is captured by value and looked up on every call, so no object pointer is held
    // from one frame to the next.
    return {[handle] {
                const SceneObject* object = handle.Get();
                return object ? (object->*Getter)() : Value{};
            },
            [handle](Value value) {
                if (SceneObject* object = handle.Get()) (object->*Setter)(value);
            }};
}

Accessor<Vector2> LocalPositionOf(ObjectHandle handle)
{
    return PropertyOf<Vector2, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition>(handle);
}
Accessor<Vector2> WorldPositionOf(ObjectHandle handle)
{
    return PropertyOf<Vector2, &SceneObject::Position, &SceneObject::SetPosition>(handle);
}
Accessor<float> LocalRotationOf(ObjectHandle handle)
{
    return PropertyOf<float, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation>(handle);
}
Accessor<Vector2> LocalScaleOf(ObjectHandle handle)
{
    return PropertyOf<Vector2, &SceneObject::LocalScale, &SceneObject::SetLocalScale>(handle);
}

// An object marked as destroyed counts as gone even while its handle still finds it. Callers rule
// out the empty handle first, since having no target is allowed.
bool IsGone(ObjectHandle handle)
{
    const SceneObject* object = handle.Get();
    return !object || object->IsDestroyed();
}

} // namespace

TweenRunner& TweenRunner::Of(World& world)
{
    auto& entries = Runners();
    // Expired entries go before the search, so lock() below cannot return null and a new world at
    // a reused address cannot match an old entry.
    std::erase_if(entries, [](const RunnerEntry& entry) { return entry.runner.expired(); });
    for (const RunnerEntry& entry : entries) {
        if (entry.world == &world) return *entry.runner.lock();
    }
    // Plain new, because std::make_shared cannot reach the private constructor.
    std::shared_ptr<TweenRunner> runner(new TweenRunner(world));
    // The hook's copy of the pointer is what keeps the runner alive once this function returns.
    world.AddLateHook([runner] { runner->Advance(); });
    entries.push_back({&world, runner});
    return *runner;
}

TweenRunner::TweenRunner(World& ownerWorld) : world(ownerWorld) {}

// Defined here, where TweenCore is a complete type; the header only declares it, and destroying
// the list of unique_ptr needs the full class.
TweenRunner::~TweenRunner() = default;

Tween TweenRunner::Move(SceneObject& object, Vector2 worldPosition, const TweenDef& def)
{
    const ObjectHandle handle = object.Handle();
    // The mode goes into the track, which works out the two ends; the timing in def goes to the
    // record.
    return Make(handle, MakeValueTrack(WorldPositionOf(handle), worldPosition, def.mode), def);
}

Tween TweenRunner::MoveLocal(SceneObject& object, Vector2 localPosition, const TweenDef& def)
{
    const ObjectHandle handle = object.Handle();
    return Make(handle, MakeValueTrack(LocalPositionOf(handle), localPosition, def.mode), def);
}

Tween TweenRunner::Rotate(SceneObject& object, float localDegrees, const TweenDef& def)
{
    const ObjectHandle handle = object.Handle();
    return Make(handle, MakeValueTrack(LocalRotationOf(handle), localDegrees, def.mode), def);
}

Tween TweenRunner::Scale(SceneObject& object, Vector2 localScale, const TweenDef& def)
{
    const ObjectHandle handle = object.Handle();
    return Make(handle, MakeValueTrack(LocalScaleOf(handle), localScale, def.mode), def);
}

Tween TweenRunner::Scale(SceneObject& object, float uniformScale, const TweenDef& def)
{
    // With ValueMode::By the number is added to both axes, not multiplied: 0.5 on a scale of (1,
    // 2) ends at (1.5, 2.5).
    return Scale(object, Vector2{uniformScale, uniformScale}, def);
}

Tween TweenRunner::MovePath(SceneObject& object, const PathDef& path, const TweenDef& def)
{
    const ObjectHandle handle = object.Handle();
    // The start point is read through the same accessor that writes the result, so it shares one
    // space with the waypoints.
    return Make(handle, MakePathTrack(path.local ? LocalPositionOf(handle) : WorldPositionOf(handle), path), def);
}

Tween TweenRunner::PunchPosition(SceneObject& object, Vector2 amount, const TweenDef& def, const PunchDef& punch)
{
    const ObjectHandle handle = object.Handle();
    // The swing is added to the local position, so amount is in the parent's space.
    return Make(handle, MakePunchTrack(LocalPositionOf(handle), amount, punch), def);
}

Tween TweenRunner::PunchScale(SceneObject& object, Vector2 amount, const TweenDef& def, const PunchDef& punch)
{
    const ObjectHandle handle = object.Handle();
    return Make(handle, MakePunchTrack(LocalScaleOf(handle), amount, punch), def);
}

Tween TweenRunner::PunchRotation(SceneObject& object, float degrees, const TweenDef& def, const PunchDef& punch)
{
    const ObjectHandle handle = object.Handle();
    return Make(handle, MakePunchTrack(LocalRotationOf(handle), degrees, punch), def);
}

Tween TweenRunner::TweenFloat(std::function<float()> get, std::function<void(float)> set, float value,
                              const TweenDef& def)
{
    BUBBLES_ASSERT(get && set);
    // The target may be empty here; Make then skips its check for a gone object.
    return Make(def.target, MakeValueTrack(Accessor<float>{std::move(get), std::move(set)}, value, def.mode), def);
}

Tween TweenRunner::TweenColor(std::function<Color()> get, std::function<void(Color)> set, Color value,
                              const TweenDef& def)
{
    BUBBLES_ASSERT(get && set);
    return Make(def.target, MakeValueTrack(Accessor<Color>{std::move(get), std::move(set)}, value, def.mode), def);
}

Tween TweenRunner::Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, const TweenDef& def)
{
    BUBBLES_ASSERT(get && set);
    // Both lambdas need get: the setter reads the current colour and replaces only its alpha, so a
    // colour change made elsewhere during the fade survives. A stored alpha of 51 reads as 0.2.
    Accessor<float> access{
        [get] { return static_cast<float>(get().a) / 255.0f; },
        [get, set](float value) { set(get().WithAlpha(value)); },
    };
    return Make(def.target, MakeValueTrack(std::move(access), alpha, def.mode), def);
}

Sequence TweenRunner::CreateSequence(const SequenceDef& def)
{
    if (!(def.target == ObjectHandle{}) && IsGone(def.target)) return {};
    // A sequence has no track, so Prepare is not needed. Add returns a plain Tween, whose id is
    // wrapped again as a Sequence.
    return Sequence(Add(std::make_unique<TweenCore>(def)).Id());
}

Tween TweenRunner::Make(ObjectHandle target, std::unique_ptr<TweenTrack> track, const TweenDef& def)
{
    // A tween on an object that is already going would be dropped unplayed at the next pass.
    if (!(target == ObjectHandle{}) && IsGone(target)) return {};
    auto core = std::make_unique<TweenCore>(std::move(track), def, target);
    // A From tween writes its start value during this call, so the object shows it before the
    // first pass.
    core->Prepare();
    return Add(std::move(core));
}

Tween TweenRunner::Add(std::unique_ptr<TweenCore> core)
{
    // The current size is the index the record gets from push_back below; TakeRoot relies on the
    // two matching.
    core->SetRunner(this, roots.size());
    // The id is read before the move, which leaves core null.
    const Tween tween(core->Id());
    roots.push_back(std::move(core));
    return tween;
}

std::unique_ptr<TweenCore> TweenRunner::TakeRoot(TweenCore& core)
{
    BUBBLES_ASSERT(core.Runner() == this && core.Parent() == nullptr);
    BUBBLES_ASSERT(core.RootIndex() < roots.size() && roots[core.RootIndex()].get() == &core);
    // The slot stays in place as null. Erasing it would shift later roots away from their stored
    // indices, and could upset a pass that is running.
    return std::move(roots[core.RootIndex()]);
}

void TweenRunner::KillTweensOf(ObjectHandle target, bool complete)
{
    if (target == ObjectHandle{}) return;
    // Gathered first: the callbacks that fire may make, kill or build tweens.
    std::vector<SlotId> matches;
    for (const auto& root : roots) {
        if (!root) continue;
        root->Visit([&](TweenCore& core) {
            if (core.HasTarget() && core.Target() == target) matches.push_back(core.Id());
        });
    }
    // Working from ids means nothing here depends on a record surviving the callbacks of an
    // earlier one.
    for (const SlotId id : matches) {
        const Tween tween(id);
        tween.Kill(complete);
    }
}

void TweenRunner::KillTweensOf(const SceneObject& target, bool complete) { KillTweensOf(target.Handle(), complete); }

void TweenRunner::CompleteTweensOf(ObjectHandle target)
{
    if (target == ObjectHandle{}) return;
    std::vector<SlotId> matches;
    for (const auto& root : roots) {
        // Unlike KillTweensOf, this tests the root alone and does not visit its children.
        if (root && root->HasTarget() && root->Target() == target) matches.push_back(root->Id());
    }
    for (const SlotId id : matches) Tween(id).Complete();
}

void TweenRunner::CompleteTweensOf(const SceneObject& target) { CompleteTweensOf(target.Handle()); }

std::size_t TweenRunner::Count() const
{
    std::size_t count = 0;
    for (const auto& root : roots) {
        // A sequence counts along with its children, so one holding two tweens adds three.
        if (root) root->Visit([&](TweenCore&) { ++count; });
    }
    return count;
}

void TweenRunner::Advance()
{
    // A nested pass would step tweens twice and compact the list beneath the outer loop.
    BUBBLES_ASSERT(!isAdvancing);
    const TimeState& clock = world.Clock();
    isAdvancing = true;
    // Over the tweens there were when the pass began; new ones are appended and wait.
    const std::size_t count = roots.size();
    // By index, because a callback that makes a tween can reallocate the list and would invalidate
    // iterators. The records are allocated separately, so core stays valid when the list grows.
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = roots[i].get();
        if (!core) continue;
        core->AdvanceBy(core->UsesUnscaledTime() ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    isAdvancing = false;
    Compact();
}

// Removes null slots and killed roots, keeping the order of the rest. With A, null, a killed B and
// C, the list becomes A, C and the index of C goes from 3 to 1.
void TweenRunner::Compact()
{
    // A tween whose target went after its step this frame is dropped at its next step.
    const auto isGone = [](const std::unique_ptr<TweenCore>& core) { return !core || core->IsKilled(); };
    // With nothing to remove, the indices are already right and the pass allocates nothing.
    if (std::none_of(roots.begin(), roots.end(), isGone)) return;
    std::vector<std::unique_ptr<TweenCore>> kept;
    kept.reserve(roots.size());
    for (auto& core : roots) {
        if (!isGone(core)) kept.push_back(std::move(core));
    }
    // The dropped records go only once the list is whole again.
    std::vector<std::unique_ptr<TweenCore>> dropped = std::exchange(roots, std::move(kept));
    // Indices are renewed before dropped is destroyed at the end of the function. Destroying a
    // record also destroys its callbacks and what they captured, and such destructors may run
    // other code.
    for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->SetRunner(this, i);
}

} // namespace engine
