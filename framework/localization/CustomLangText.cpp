/*
 * Takes the text component on its own object and hands it to LangTranslate, with its present
 * content as the message to translate.
 */
#include "framework/localization/CustomLangText.h"

#include "framework/utils/RegisteApi.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

void CustomLangText::Awake()
{
    _text = Object().GetComponent<engine::Text>();
    engine::Text* text = _text.Get();
    if (!text) {
        engine::LogWarning("CustomLangText on \"", ObjectName(), "\" has no text to translate");
        return;
    }
    // A copy, because the call also receives the component that owns this string.
    const std::string message = text->text;
    RegisteApi::LangTranslate(*text, message, false);
}
