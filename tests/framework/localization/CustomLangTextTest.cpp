/*
 * Checks that CustomLangText uses the words already in its Text as the key into
 * LocalizationData1.csv and writes the translation back when it is created. The device language is
 * set first, then the label is built, and the manager is removed before the next case.
 */
#include "framework/localization/CustomLangText.h"

#include "engine/ui/Text.h"
#include "tests/support/LocalizationStage.h"

#include <gtest/gtest.h>

namespace {

class CustomLangTextTest : public testing_support::LocalizationStage {
protected:
    engine::Text& MakeTranslated(const std::string& message)
    {
        engine::Canvas& canvas = MakeCanvas("ui");
        engine::Text* made = nullptr;
        world.Build([&] {
            engine::SceneObject& object = MakeBox(canvas.Object(), "label", {0, 0, 300, 60});
            made = &object.AddComponent<engine::Text>();
            made->text = message;
            made->fontSize = 30;
            // These values differ from the size 30 and the unset best fit of the Text, so applying
            // them by mistake would show.
            object.AddComponent<CustomLangText>().configs = {{.langName = "EN", .bestFit = true, .fontSize = 99}};
        });
        return *made;
    }
};

TEST_F(CustomLangTextTest, TranslatesItsOwnTextThroughTheGameTableWhenCreated)
{
    Write("LocalizationData1.csv",
          "key,CN,EN,PT,ES,ID,TH,MS,VN,PH\n"
          "Play,开始,Play now,Jogar,Jugar,Main,เล่น,Main,Chơi,Laro\n");
    struct Case { const char* device; const char* message; const char* expected; };
    const Case cases[] = {
        {"en_US", "Play", "Play now"},
        {"pt_BR", "Play", "Jogar"},
        {"en_US", "Unknown words", "Unknown words"},   // the game table gives the key back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.message);
        UseDevice(c.device);
        // This list is static and would otherwise carry over from the case before.
        GameLanguage::GameLanguageLocalizationManager::langs.clear();
        engine::Text& text = MakeTranslated(c.message);
        EXPECT_EQ(text.text, c.expected);
        EXPECT_EQ(text.fontSize, 30);     // the configs are not applied
        EXPECT_FALSE(text.bestFit);
        // A manager left alive could keep the language of this device for the next case.
        world.Destroy(&text.Object().Root());
        if (auto* manager = GameLanguage::GameLanguageLocalizationManager::Instance()) world.Destroy(&manager->Object());
        Frame();
    }
}

} // namespace
