/*
 * Checks that LangImage replaces the sprite of its Image with the one listed for the language
 * loaded in the shared Lang. The lists `language` and `sprite` are matched by position, and the
 * language has to be loaded before the picture is built.
 */
#include "framework/localization/LangImage.h"

#include "engine/ui/Image.h"
#include "tests/support/LocalizationStage.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class LangImageTest : public testing_support::LocalizationStage {
protected:
    engine::Image& MakePicture(std::vector<std::string> languages, std::vector<engine::Sprite> sprites)
    {
        engine::Canvas& canvas = MakeCanvas("ui");
        engine::Image* made = nullptr;
        world.Build([&] {
            made = &MakeImage(canvas.Object(), "logo", {0, 0, 10, 10}, engine::Color::White());
            // The name marks the picture as untouched, so a test can see that no sprite was put in
            // its place.
            made->sprite.name = "designed";
            auto& lang = made->Object().AddComponent<LangImage>();
            lang.language = std::move(languages);
            lang.sprite = std::move(sprites);
        });
        return *made;
    }
    static engine::Sprite Named(const char* name) { return {.name = name}; }
};

TEST_F(LangImageTest, ShowsTheSpriteListedForTheLanguage)
{
    struct Case { const char* language; const char* shown; };
    const Case cases[] = {{"en", "english"}, {"cn", "chinese"}, {"pt", "designed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        VeskGames::i18n::Lang::Instance().Load(c.language);
        EXPECT_EQ(MakePicture({"cn", "en"}, {Named("chinese"), Named("english")}).sprite.name, c.shown);
    }
}

TEST_F(LangImageTest, ALanguageWithoutASpriteIsLoggedAndTheImageKept)
{
    testing_support::LogCapture log;
    VeskGames::i18n::Lang::Instance().Load("en");
    // "en" is at position 1 and the sprite list ends at 0, so nothing is replaced.
    EXPECT_EQ(MakePicture({"cn", "en"}, {Named("chinese")}).sprite.name, "designed");
    EXPECT_TRUE(log.HasError({"no sprite", "\"en\""}));
}

} // namespace
