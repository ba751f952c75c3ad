/*
 * Fills the world's template table with builders, keyed by path, for the ball effects and the
 * score text. It first gathers a list of looks, fixed ones and then those named by the loaded item
 * kinds, and registers one builder per look. All effects share a single particle picture and
 * differ in tint, duration and scale. The item table is read during the call, so it must be loaded
 * beforehand for its effects to be included.
 */
#include "game/core/BallTemplates.h"

#include "game/core/Ball.h"
#include "game/core/LevelData.h"

#include "engine/art/BubbleArt.h"
#include "engine/draw/EffectSprite.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/WorldText.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// One effect's settings. The scale runs from fromScale to toScale over the given seconds: the
// rainbow grows from 0.8 to 3.0 in 0.6 s.
struct EffectLook {
    std::string path;
    engine::Color tint;
    float seconds;
    float fromScale;
    float toScale;
};

// The particle is a soft round spot; 64 texels make this many world units at scale one.
constexpr float ParticleUnits = 0.8f;

void RegisterEffect(engine::World& world, const EffectLook& look, const std::shared_ptr<engine::Texture>& particle)
{
    engine::Sprite sprite;
    // Texels per world unit come from the real width: 64 / 0.8 gives 80, so the picture is 0.8
    // units wide at scale one and 1.28 at scale 1.6.
    if (particle) sprite = engine::Sprite::Whole(particle, static_cast<float>(particle->Width()) / ParticleUnits, look.path);
    // The look and the sprite are captured by value because the builder outlives the list it was
    // made from.
    world.Templates().Register(look.path, [look, sprite](engine::SceneObject& root) {
        auto& picture = root.AddComponent<engine::SpriteRenderer>();
        picture.sprite = sprite;
        picture.color = look.tint;
        picture.SetSortingLayerName("Effect");
        auto& effect = root.AddComponent<engine::EffectSprite>();
        effect.durationSeconds = look.seconds;
        effect.startAlpha = 1;
        effect.endAlpha = 0;
        effect.startScale = look.fromScale;
        effect.endScale = look.toScale;
    });
}

} // namespace

void RegisterBallTemplates(engine::World& world, engine::Renderer* renderer)
{
    const std::shared_ptr<engine::Texture> particle = renderer ? engine::MakeParticle(*renderer) : nullptr;
    std::vector<EffectLook> looks{
        {Ball::BurstEffectPath, engine::Color{255, 255, 255, 230}, 0.35f, 0.6f, 1.6f},
        {Ball::RainbowEffectPath, engine::Color{255, 120, 230, 240}, 0.6f, 0.8f, 3.0f},
        {Ball::LightningEffectPath, engine::Color{140, 220, 255, 240}, 0.45f, 0.5f, 2.4f},
        {"Effects/BallBurst", engine::Color{255, 240, 200, 220}, 0.3f, 0.5f, 1.4f},
        {"Effects/IceBreak", engine::Color{190, 235, 255, 230}, 0.4f, 0.7f, 1.8f},
        {"Effects/PetFree", engine::Color{255, 220, 120, 230}, 0.6f, 0.8f, 2.2f},
        {"Effects/StoneBurst", engine::Color{170, 170, 180, 230}, 0.4f, 0.6f, 1.6f},
    };
    // Kinds of the loaded table may name effects of their own; they get the plain burst look.
    for (const ItemKind& kind : LevelData::Items().Items()) {
        if (kind.onDestroyEffect.empty()) continue;
        // The search includes rows added for earlier kinds, so two kinds sharing a path register
        // it once, and a path from the fixed list keeps its own look.
        bool known = false;
        for (const EffectLook& look : looks) known = known || look.path == kind.onDestroyEffect;
        if (!known) looks.push_back({kind.onDestroyEffect, engine::Color{255, 255, 255, 220}, 0.3f, 0.5f, 1.4f});
    }
    for (const EffectLook& look : looks) RegisterEffect(world, look, particle);

    // Sets only the style; the text itself is left for whoever instantiates the template.
    world.Templates().Register(Ball::PopupScorePath, [](engine::SceneObject& root) {
        root.SetName("popupScore");
        auto& text = root.AddComponent<engine::WorldText>();
        text.size = 0.45f;
        text.bold = true;
        text.outline = engine::TextOutline{.width = 2, .color = engine::Color{40, 20, 60, 255}};
        text.SetSortingLayerName("UI");
    });
}
