#pragma once
// Makes and plays the tweens of one world. There is one per World, made on first use by Of()
// and kept by the world's late hook, which moves every tween on after LateUpdate; it goes with
// its world (its tweens then go without callbacks). Main thread only.
//
// A tween on an object dies with it: once the object is destroyed (from the moment Destroy is
// called) the tween is dropped without any callback, so nothing touches the object again.
// Inactive objects keep tweening; only destruction stops them. A tween counts time from the
// first tween pass after it is made (that of the same frame when made before it); tweens made by
// callbacks during a pass start in the next one.

#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDef.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;
class TweenCore;
class TweenTrack;
class World;

class TweenRunner {
public:
    static TweenRunner& Of(World& world);
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    ~TweenRunner();

    // The transform of an object. Positions are in design pixels; rotation in degrees, taken
    // literally, so rotating by 720 turns twice. The start value is read when the delay is over
    // (a From tween sets its start value at once).
    Tween Move(SceneObject& object, Vector2 worldPosition, const TweenDef& def);
    Tween MoveLocal(SceneObject& object, Vector2 localPosition, const TweenDef& def);
    Tween Rotate(SceneObject& object, float localDegrees, const TweenDef& def);
    Tween Scale(SceneObject& object, Vector2 localScale, const TweenDef& def);
    Tween Scale(SceneObject& object, float uniformScale, const TweenDef& def);
    // Along the path from where the object is when the tween starts (def.mode is not used).
    Tween MovePath(SceneObject& object, const PathDef& path, const TweenDef& def);
    // Swings out by amount and back; ends exactly at the start value (def.mode is not used).
    Tween PunchPosition(SceneObject& object, Vector2 amount, const TweenDef& def, const PunchDef& punch = {});
    Tween PunchScale(SceneObject& object, Vector2 amount, const TweenDef& def, const PunchDef& punch = {});
    Tween PunchRotation(SceneObject& object, float degrees, const TweenDef& def, const PunchDef& punch = {});

    // Values behind accessors (the image and text classes supply them for fades). Set
    // def.target to the object they belong to: without it nothing stops the tween calling
    // accessors of a destroyed object.
    Tween TweenFloat(std::function<float()> get, std::function<void(float)> set, float value, const TweenDef& def);
    Tween TweenColor(std::function<Color()> get, std::function<void(Color)> set, Color value, const TweenDef& def);
    // The alpha only (0..1); the other channels are read back on every step.
    Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, const TweenDef& def);

    Sequence CreateSequence(const SequenceDef& def = {});

    // Every tween whose target is the object (sequences tied to it and tweens inside
    // sequences included): killed with OnKill, or completed first. An empty handle matches
    // nothing.
    void KillTweensOf(ObjectHandle target, bool complete = false);
    void KillTweensOf(const SceneObject& target, bool complete = false);
    // Completes the tweens and sequences whose target is the object; tweens inside sequences
    // are left to their sequence.
    void CompleteTweensOf(ObjectHandle target);
    void CompleteTweensOf(const SceneObject& target);

    // Tweens and sequences not yet dropped (a dropped one is removed at the end of a pass).
    std::size_t Count() const;

private:
    friend class Sequence;

    explicit TweenRunner(World& ownerWorld);
    void Advance();
    Tween Add(std::unique_ptr<TweenCore> core);
    Tween Make(ObjectHandle target, std::unique_ptr<TweenTrack> track, const TweenDef& def);
    // Moves a root into the sequence that takes it.
    std::unique_ptr<TweenCore> TakeRoot(TweenCore& core);
    void Compact();

    World& world;
    std::vector<std::unique_ptr<TweenCore>> roots;  // null where a tween moved into a sequence
    bool isAdvancing = false;
};

} // namespace engine
