/*
 * Uses the label's authored text as the lookup key, writes the translation back over it, then
 * adjusts the layout for the current language. The font path and its missing flag are static, so
 * the first label to look settles the matter for all later ones.
 */
#include "framework/localization/LangText.h"

#include "framework/localization/Lang.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void LangText::Awake()
{
    // A handle that is already set is kept and may point to a label on another object.
    if (!text) text = Object().GetComponent<engine::Text>();
    engine::Text* label = text.Get();
    if (!label) {
        engine::LogWarning("LangText on \"", ObjectName(), "\" has no text to translate");
        return;
    }
    VeskGames::i18n::Lang& lang = VeskGames::i18n::Lang::Instance();
    if (defaultFont.empty() && lang.Language() != "cn" && !isDefaultFontMissing) {
        if (engine::Resources::Exists(FontResource)) {
            defaultFont = FontResource;
        } else {
            isDefaultFontMissing = true;
            engine::LogError("Font resource \"", FontResource, "\" is missing; texts keep the default font");
        }
    }
    // This overwrites the key, so a second pass would look up the translated text.
    label->text = lang.translate(label->text);
    // The renderer picks its faces by script, so the font path is recorded, not switched to.
    for (const LangTextConfig& config : langConfigs) {
        if (config.langName != lang.Language()) continue;
        label->bestFit = config.bestFit;
        if (config.fontSize != 0) label->fontSize = config.fontSize;
        if (config.height != 0) {
            // Taken from the label's object, which need not be this component's own.
            if (auto* rect = label->Object().GetComponent<engine::RectTransform>()) {
                rect->sizeDelta.y = config.height;   // the width is kept
            }
        }
        break;
    }
}
