/*
 * Fills the text beside this component from the game screens' table when enabled. Wording and font
 * size have separate sources: the table supplies the text for the key, while the size depends on
 * the device language.
 */
#include "framework/localization/LocalizationLable.h"

#include "framework/localization/GameLanguageLocalizationManager.h"
#include "framework/localization/Localization.h"
#include "framework/localization/SystemLanguage.h"
#include "framework/localization/TextReplace.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

void LocalizationLable::OnEnable()
{
    // Subscribed while enabled, as the scenes expect, but the choice is made only here: a
    // language change shows on the next enable.
    changeListener = Localization::Instance().AddOnChangeLanguage([] {});
    Localize();
}

void LocalizationLable::OnDisable()
{
    Localization::Instance().RemoveOnChangeLanguage(changeListener);
    changeListener = 0;
}

void LocalizationLable::Localize()
{
    engine::Text* text = Object().GetComponent<engine::Text>();
    if (!text) {
        engine::LogWarning("LocalizationLable on \"", ObjectName(), "\" has no text to set");
        return;
    }
    GameLanguage::GameLanguageLocalizationManager* table = GameLanguage::GameLanguageLocalizationManager::Instance();
    // Without the table the text and the font size stay as they are.
    if (!table) return;
    text->text = framework::WithLineBreaks(table->GetString(key));
    const framework::SystemLanguage system = framework::CurrentSystemLanguage();
    // The size is only set here, not restored, so on a device in plain or Simplified Chinese the
    // text keeps the size it had. ChineseTraditional takes EnFontSize like the other languages.
    if (isFontModefy && system != framework::SystemLanguage::Chinese &&
        system != framework::SystemLanguage::ChineseSimplified) {
        text->fontSize = EnFontSize;
    }
}
