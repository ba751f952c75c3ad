/*
 * Picks a sprite by the language that Localization currently stores and puts it on the image
 * beside this component. Enabling subscribes and then runs Localize, which builds the path, asks
 * SpriteResources for it and leaves the old picture in place when nothing comes back.
 */
#include "framework/localization/LocalizationImage.h"

#include "framework/localization/Localization.h"
#include "framework/localization/SpriteResources.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <optional>

std::string LocalizedSpritePath(const std::string& path, const std::string& spriteName)
{
    const std::string folder = path.empty() ? std::string("UI") : path;
    return folder + "/" + spriteName + "_" + ToString(Localization::Instance().CurrentLanguage());
}

std::string LocalizationImage::SpritePath() const
{
    return LocalizedSpritePath(path, spriteName);
}

void LocalizationImage::OnEnable()
{
    // Subscribed while enabled, as the scenes expect, but the choice is made only here: a
    // language change shows on the next enable.
    changeListener = Localization::Instance().AddOnChangeLanguage([] {});
    Localize();
}

void LocalizationImage::OnDisable()
{
    Localization::Instance().RemoveOnChangeLanguage(changeListener);
    // 0 is not handed out as an id, so a further disable would remove nothing.
    changeListener = 0;
}

void LocalizationImage::Localize()
{
    engine::Image* image = Object().GetComponent<engine::Image>();
    if (!image) {
        engine::LogWarning("LocalizationImage on \"", ObjectName(), "\" has no image to set");
        return;
    }
    SpriteResources* sprites = SpriteResources::Instance();
    std::optional<engine::Sprite> sprite = sprites ? sprites->Load(SpritePath()) : std::nullopt;
    if (!sprite) return;
    image->sprite = std::move(*sprite);
    // Comes after the assignment so that the size is taken from the new sprite.
    image->SetNativeSize();
}
