/*
 * Checks that LocalizationImage builds a resource name from its path, its sprite name and the
 * sheet language, then shows that sprite at its native size. An empty path stands for "UI", so
 * "title" in English becomes "UI/title_English". The sprites are registered first, the language is
 * set next, and the picture is built last.
 */
#include "framework/localization/LocalizationImage.h"

#include "framework/localization/SpriteResources.h"

#include "engine/ui/Image.h"
#include "tests/support/LocalizationStage.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class LocalizationImageTest : public testing_support::LocalizationStage {
protected:
    // ASSERT_NE ends only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void Register(const std::string& path, int width, int height)
    {
        engine::Sprite sprite = engine::Sprite::Whole(
            MakeTexture(width, height, [](int, int) { return engine::Color::White(); }), 100, path);
        SpriteResources* sprites = SpriteResources::Instance();
        ASSERT_NE(sprites, nullptr);
        sprites->Register(path, std::move(sprite));
    }

    engine::Image& MakePicture(const std::string& path, const std::string& spriteName)
    {
        engine::Canvas& canvas = MakeCanvas("ui");
        engine::Image* made = nullptr;
        world.Build([&] {
            // The box of 10 by 10 matches none of the registered sizes, so a change of size proves
            // that the native one was applied.
            made = &MakeImage(canvas.Object(), "title", {0, 0, 10, 10}, engine::Color::White());
            auto& localized = made->Object().AddComponent<LocalizationImage>();
            localized.path = path;
            localized.spriteName = spriteName;
        });
        return *made;
    }

    static engine::Vector2 Size(const engine::Image& image)
    {
        const auto* rect = image.Object().GetComponent<engine::RectTransform>();
        return rect ? rect->sizeDelta : engine::Vector2{};
    }
};

TEST_F(LocalizationImageTest, ShowsTheSpriteOfTheSheetLanguageAtItsNativeSize)
{
    ASSERT_NO_FATAL_FAILURE(Register("UI/title_English", 300, 120));
    ASSERT_NO_FATAL_FAILURE(Register("Menus/logo_Portuguese", 80, 40));
    Localization::Instance().ResetLanguage(LanguageEnum::English);
    engine::Image& title = MakePicture("", "title");
    EXPECT_EQ(title.sprite.name, "UI/title_English");
    EXPECT_EQ(Size(title).x, 300);
    EXPECT_EQ(Size(title).y, 120);

    Localization::Instance().ResetLanguage(LanguageEnum::Portuguese);
    engine::Image& logo = MakePicture("Menus", "logo");
    EXPECT_EQ(logo.sprite.name, "Menus/logo_Portuguese");
    EXPECT_EQ(title.sprite.name, "UI/title_English");   // a language change does not re-act
}

TEST_F(LocalizationImageTest, AMissingSpriteIsNamedAndTheImageKept)
{
    testing_support::LogCapture log;
    Localization::Instance().ResetLanguage(LanguageEnum::ChineseSimplified);
    engine::Image& title = MakePicture("", "title");
    EXPECT_TRUE(title.sprite.IsEmpty());
    // Without a sprite there is no native size to take, so the box keeps its width of 10.
    EXPECT_EQ(Size(title).x, 10);
    EXPECT_TRUE(log.HasError({"Sprite resource", "UI/title_ChineseSimplified", "missing"}));
}

} // namespace
