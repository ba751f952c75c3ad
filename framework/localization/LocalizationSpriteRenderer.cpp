/*
 * Swaps the sprite on the renderer beside this component for the one of the current language. It
 * shares the path rule of LocalizationImage through LocalizedSpritePath, so one registered picture
 * can serve both kinds of component.
 */
#include "framework/localization/LocalizationSpriteRenderer.h"

#include "framework/localization/LocalizationImage.h"
#include "framework/localization/Localization.h"
#include "framework/localization/SpriteResources.h"

#include "engine/core/Log.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

#include <optional>

void LocalizationSpriteRenderer::OnEnable()
{
    // Subscribed while enabled, as the scenes expect, but the choice is made only here: a
    // language change shows on the next enable.
    changeListener = Localization::Instance().AddOnChangeLanguage([] {});
    Localize();
}

void LocalizationSpriteRenderer::OnDisable()
{
    // The id from OnEnable is the only handle to the subscription; without this call the empty
    // listener would stay in Localization's map.
    Localization::Instance().RemoveOnChangeLanguage(changeListener);
    changeListener = 0;
}

void LocalizationSpriteRenderer::Localize()
{
    engine::SpriteRenderer* picture = Object().GetComponent<engine::SpriteRenderer>();
    if (!picture) {
        engine::LogWarning("LocalizationSpriteRenderer on \"", ObjectName(), "\" has no sprite renderer to set");
        return;
    }
    SpriteResources* sprites = SpriteResources::Instance();
    std::optional<engine::Sprite> sprite = sprites ? sprites->Load(LocalizedSpritePath(path, spriteName)) : std::nullopt;
    // Load has already logged a missing path, so nothing more is reported here.
    if (sprite) picture->sprite = std::move(*sprite);
}
