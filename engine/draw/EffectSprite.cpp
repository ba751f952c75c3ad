/*
 * Animates an object's scale and its sprite's opacity over a fixed time, then destroys the object.
 * Start records the original colour and scale, and each Update adds the frame time and has Apply
 * recompute both from those records, so changes never compound from frame to frame. Spawn builds a
 * complete object from a definition and leaves the animation to these callbacks.
 */
#include "engine/draw/EffectSprite.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

EffectSprite& EffectSprite::Spawn(World& world, const EffectSpriteDef& def)
{
    SceneObject& object = world.CreateObject(def.name, def.parent);
    object.SetLocalPosition(def.position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = def.sprite;
    renderer.color = def.tint;
    renderer.SetSortingLayerName(def.sortingLayer);
    renderer.sortingOrder = def.sortingOrder;
    auto& effect = object.AddComponent<EffectSprite>();
    effect.durationSeconds = def.durationSeconds;
    effect.startAlpha = def.startAlpha;
    effect.endAlpha = def.endAlpha;
    effect.startScale = def.startScale;
    effect.endScale = def.endScale;
    return effect;
}

// A duration that is zero, negative or NaN never reaches the division; progress then jumps from 0
// to 1 when the effect finishes.
float EffectSprite::Progress() const
{
    if (!(durationSeconds > 0)) {
        return isFinished ? 1.0f : 0.0f;
    }
    return std::clamp(elapsedSeconds / durationSeconds, 0.0f, 1.0f);
}

void EffectSprite::Start()
{
    if (SpriteRenderer* renderer = Object().GetComponent<SpriteRenderer>()) {
        target = renderer;
        baseColor = renderer->color;
    } else {
        LogWarning("EffectSprite ", ObjectName(), ": no SpriteRenderer on the object; it only times out");
    }
    baseScale = Object().LocalScale();
    // Puts the start values on the object before the first Update advances the clock.
    Apply(0);
}

void EffectSprite::Update()
{
    if (isFinished) {
        return;
    }
    elapsedSeconds += Time::DeltaTime();
    // Frame times summed in floats fall a hair short of the duration; that must not cost a frame.
    constexpr float Slack = 1e-5f;
    // With a duration of 0.5, a sum of 0.499995 already counts as finished.
    if (!(durationSeconds > 0) || elapsedSeconds >= durationSeconds - Slack) {
        isFinished = true;
        // Passes 1 rather than Progress(), which could still be a hair below it because of the
        // slack.
        Apply(1);
        GetWorld().Destroy(&Object());
        return;
    }
    Apply(Progress());
}

void EffectSprite::Apply(float progress)
{
    const float scale = startScale + (endScale - startScale) * progress;
    Object().SetLocalScale(baseScale * scale);
    // The handle is empty when Start found no renderer; the scale above is still animated.
    if (SpriteRenderer* renderer = target.Get()) {
        const float alpha = startAlpha + (endAlpha - startAlpha) * progress;
        // The fade multiplies the tint's own alpha: a tint alpha of 128 at fade 0.5 gives about
        // 0.25.
        renderer->color = baseColor.WithAlpha(alpha * static_cast<float>(baseColor.a) / 255.0f);
    }
}

} // namespace engine
