/*
 * Looks the message up in the current string table and stores the result; without a table instance
 * the message itself is shown.
 */
#include "framework/utils/RegisteApi.h"

#include "framework/localization/GameLanguageLocalizationManager.h"

#include "engine/ui/Text.h"

void RegisteApi::LangTranslate(engine::Text& text, const std::string& message, bool /*needChangeFont*/)
{
    GameLanguage::GameLanguageLocalizationManager* table = GameLanguage::GameLanguageLocalizationManager::Instance();
    text.text = table ? table->GetString(message) : message;
}
