#pragma once
// A timed effect (a burst, a ripple): drives the SpriteRenderer on its object for a while,
// fading its opacity and growing or shrinking the object over its life, then destroys the
// object. Runs on scaled time, in Update; a component; main thread.

#include "engine/core/Vector2.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/render/Color.h"
#include "engine/scene/ComponentHandle.h"

#include <string>

namespace engine {

class SceneObject;
class World;

// What Spawn makes: an object with a SpriteRenderer and an EffectSprite.
struct EffectSpriteDef {
    Sprite sprite;
    Vector2 position;                     // world units; local to the parent when there is one
    SceneObject* parent = nullptr;
    float durationSeconds = 0.5f;
    float startAlpha = 1;                 // times the tint's own alpha
    float endAlpha = 1;
    float startScale = 1;                 // times the object's scale when the effect starts
    float endScale = 1;
    Color tint = Color::White();
    std::string sortingLayer = "Effect";
    int sortingOrder = 0;
    std::string name = "Effect";
};

class EffectSprite : public Component {
public:
    float durationSeconds = 0.5f;         // zero or less: gone at the end of the first frame
    float startAlpha = 1;
    float endAlpha = 1;
    float startScale = 1;
    float endScale = 1;

    static EffectSprite& Spawn(World& world, const EffectSpriteDef& def);

    // 0 when it starts, 1 once its time is up.
    float Progress() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(float progress);

    ComponentHandle<SpriteRenderer> target;
    Color baseColor = Color::White();
    Vector2 baseScale = Vector2::One();
    float elapsedSeconds = 0;
    bool isFinished = false;
};

} // namespace engine
