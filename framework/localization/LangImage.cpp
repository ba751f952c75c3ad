/*
 * Walks the language list for the current language and copies the sprite at the same index onto
 * the image component of its object.
 */
#include "framework/localization/LangImage.h"

#include "framework/localization/Lang.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

void LangImage::Awake()
{
    engine::Image* image = Object().GetComponent<engine::Image>();
    if (!image) {
        engine::LogWarning("LangImage on \"", ObjectName(), "\" has no image to set");
        return;
    }
    const std::string& current = VeskGames::i18n::Lang::Instance().Language();
    for (std::size_t i = 0; i < language.size(); ++i) {
        if (language[i] != current) continue;
        // The two lists are filled separately and may differ in length; index 2 with two sprites
        // ends here and leaves the image unchanged.
        if (i >= sprite.size()) {
            engine::LogError("LangImage on \"", ObjectName(), "\" lists no sprite for language \"", current, "\"");
            return;
        }
        image->sprite = sprite[i];
        return;
    }
}
