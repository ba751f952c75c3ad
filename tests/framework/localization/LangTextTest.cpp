/*
 * Tests LangText, which takes the words in its Text as a key for the shared Lang, writes the
 * translation back and applies the settings listed for the language. It also looks for a font
 * named "new" unless the language is Chinese, and keeps the result in the static defaultFont. That
 * state outlives a label, so the fixture resets it before and after a test.
 */
#include "framework/localization/LangText.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/LocalizationStage.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class LangTextTest : public testing_support::LocalizationStage {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so Write and the world are ready in
        // between.
        LocalizationStage::SetUp();
        LangText::ForgetDefaultFont();
        Write("Lang/en.json", R"({"fontPath": "", "items": [{"key": "play", "value": "Play"}]})");
        Write("Lang/cn.json", R"({"fontPath": "", "items": [{"key": "play", "value": "开始"}]})");
        Write("Lang/name/en.json", R"({"names": ["English"]})");
    }
    void TearDown() override
    {
        LangText::ForgetDefaultFont();
        LocalizationStage::TearDown();
    }

    engine::Text& MakeLangText(const std::string& key, std::vector<LangTextConfig> configs)
    {
        engine::Canvas& canvas = MakeCanvas("ui");
        engine::Text* made = nullptr;
        // langConfigs is filled after AddComponent, so the component must not act until the
        // callback is done.
        world.Build([&] {
            engine::SceneObject& object = MakeBox(canvas.Object(), "label", {0, 0, 300, 60});
            made = &object.AddComponent<engine::Text>();
            made->text = key;
            made->fontSize = 30;
            object.AddComponent<LangText>().langConfigs = std::move(configs);
        });
        return *made;
    }
    static engine::Vector2 Size(const engine::Text& text)
    {
        const auto* rect = text.Object().GetComponent<engine::RectTransform>();
        return rect ? rect->sizeDelta : engine::Vector2{};
    }
};

TEST_F(LangTextTest, TranslatesAndAppliesTheFirstSettingsOfTheLanguage)
{
    struct Case { const char* language; const char* key; const char* text; bool bestFit; int fontSize; float height; };
    // A zero font size or height means that the label keeps its own: "en" stays at size 30 and
    // grows to height 80, while "cn" gets size 44 and stays at height 60.
    const std::vector<LangTextConfig> configs = {
        {.langName = "en", .bestFit = true, .fontSize = 0, .height = 80},
        {.langName = "en", .bestFit = false, .fontSize = 12, .height = 0},   // not the first: unused
        {.langName = "cn", .bestFit = false, .fontSize = 44, .height = 0},
    };
    // The settings apply even when the key has no translation.
    const Case cases[] = {
        {"en", "play", "Play", true, 30, 80},
        {"cn", "play", "开始", false, 44, 60},
        {"en", "missing", "missing", true, 30, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        VeskGames::i18n::Lang::Instance().Load(c.language);
        engine::Text& text = MakeLangText(c.key, configs);
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.bestFit, c.bestFit);
        EXPECT_EQ(text.fontSize, c.fontSize);
        EXPECT_EQ(Size(text).y, c.height);
        EXPECT_EQ(Size(text).x, 300);
    }
}

TEST_F(LangTextTest, OutsideChineseItLooksForTheFontNew)
{
    VeskGames::i18n::Lang::Instance().Load("en");
    {
        testing_support::LogCapture log;
        MakeLangText("play", {});
        EXPECT_TRUE(log.HasError({"Font resource", "\"new\"", "missing"}));
        EXPECT_TRUE(LangText::defaultFont.empty());
    }
    Write("new", "font bytes");
    // Drops whatever the failed search left behind, so the font is looked for again.
    LangText::ForgetDefaultFont();
    VeskGames::i18n::Lang::Instance().Load("cn");
    MakeLangText("play", {});
    EXPECT_TRUE(LangText::defaultFont.empty());   // Chinese keeps its own font
    VeskGames::i18n::Lang::Instance().Load("en");
    MakeLangText("play", {});
    EXPECT_EQ(LangText::defaultFont, "new");
}

} // namespace
