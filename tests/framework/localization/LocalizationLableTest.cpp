/*
 * Tests LocalizationLable, which shows the game table's text for its key and, with isFontModefy
 * set, enlarges the font unless the device language is Chinese. The text is fetched when the
 * component is enabled, not when the language changes. The device cases build a label and then
 * remove both the label and the manager.
 */
#include "framework/localization/LocalizationLable.h"

#include "engine/ui/Text.h"
#include "tests/support/LocalizationStage.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* Table =
    "key,CN,EN,PT,ES,ID,TH,MS,VN,PH\n"
    "lines,第一行\\n第二行,first\\nsecond,a,b,c,d,e,f,g\n";

class LocalizationLableTest : public testing_support::LocalizationStage {
protected:
    engine::Text& MakeLable(const std::string& key, bool isFontModefy)
    {
        // The table has to be there before the label asks the manager for its text.
        Write("LocalizationData1.csv", Table);
        engine::Canvas& canvas = MakeCanvas("ui");
        engine::Text* made = nullptr;
        world.Build([&] {
            engine::SceneObject& object = MakeBox(canvas.Object(), "label", {0, 0, 300, 60});
            made = &object.AddComponent<engine::Text>();
            made->fontSize = 30;
            auto& lable = object.AddComponent<LocalizationLable>();
            lable.key = key;
            lable.isFontModefy = isFontModefy;
        });
        return *made;
    }
};

TEST_F(LocalizationLableTest, SetsTheGameTextWithLineBreaksAndTheFontSizeOutsideChinese)
{
    struct Case { const char* device; bool isFontModefy; const char* text; int fontSize; };
    // With the flag, "en_US" goes from size 30 to 57. The bare "zh" is treated like "zh_CN".
    const Case cases[] = {
        {"en_US", false, "first\nsecond", 30},
        {"en_US", true, "first\nsecond", 57},
        {"zh_CN", true, "first\nsecond", 30},   // the game table speaks English there; the font stays
        {"zh", true, "first\nsecond", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.isFontModefy ? " modify" : ""));
        UseDevice(c.device);
        GameLanguage::GameLanguageLocalizationManager::langs.clear();
        engine::Text& text = MakeLable("lines", c.isFontModefy);
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.fontSize, c.fontSize);
        world.Destroy(&text.Object().Root());
        // The next case needs a manager that reads its own device.
        if (auto* manager = GameLanguage::GameLanguageLocalizationManager::Instance()) world.Destroy(&manager->Object());
        Frame();
    }
}

TEST_F(LocalizationLableTest, AMissingKeyShowsTheKey)
{
    EXPECT_EQ(MakeLable("no such key", false).text, "no such key");
}

TEST_F(LocalizationLableTest, ALanguageChangeWhileEnabledLeavesTheText)
{
    engine::Text& text = MakeLable("lines", false);
    // A hand-set text reveals whether something wrote to the label: it survives the language
    // change and is replaced once the object is switched off and on.
    text.text = "set by hand";
    Localization::Instance().ResetLanguage(LanguageEnum::Portuguese);
    EXPECT_EQ(text.text, "set by hand");
    text.Object().SetActive(false);
    text.Object().SetActive(true);
    EXPECT_EQ(text.text, "first\nsecond");
}

} // namespace
