/*
 * Checks the component that fills a sprite renderer with the picture for the current language. The
 * tests register sprites in the current world's SpriteResources under "UI/", the sprite name, an
 * underscore and the language's enum name, set the language on the shared Localization, then build
 * an object that carries both components. The lookup happens when the component is enabled, so the
 * language and the sprites have to be in place before that.
 */
#include "framework/localization/LocalizationSpriteRenderer.h"

#include "framework/localization/SpriteResources.h"

#include "engine/draw/SpriteRenderer.h"
#include "tests/support/LocalizationStage.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class LocalizationSpriteRendererTest : public testing_support::LocalizationStage {
protected:
    engine::SpriteRenderer& MakePicture(const std::string& spriteName)
    {
        engine::SpriteRenderer* made = nullptr;
        // Inside the build the component does not start yet, so spriteName is set before the first
        // lookup runs.
        world.Build([&] {
            engine::SceneObject& object = world.CreateObject("sign");
            made = &object.AddComponent<engine::SpriteRenderer>();
            object.AddComponent<LocalizationSpriteRenderer>().spriteName = spriteName;
        });
        return *made;
    }
};

TEST_F(LocalizationSpriteRendererTest, ShowsTheSpriteOfTheSheetLanguageWhenEnabled)
{
    SpriteResources* sprites = SpriteResources::Instance();
    ASSERT_NE(sprites, nullptr);
    const auto texture = MakeTexture(4, 2, [](int, int) { return engine::Color::White(); });
    sprites->Register("UI/sign_English", engine::Sprite::Whole(texture, 100, "english"));
    sprites->Register("UI/sign_ChineseSimplified", engine::Sprite::Whole(texture, 100, "chinese"));
    Localization::Instance().ResetLanguage(LanguageEnum::English);
    engine::SpriteRenderer& sign = MakePicture("sign");
    EXPECT_EQ(sign.sprite.name, "english");

    // Changing the language alone leaves the old picture in place; switching the object off and on
    // repeats the lookup.
    Localization::Instance().ResetLanguage(LanguageEnum::ChineseSimplified);
    EXPECT_EQ(sign.sprite.name, "english");
    sign.Object().SetActive(false);
    sign.Object().SetActive(true);
    EXPECT_EQ(sign.sprite.name, "chinese");
}

TEST_F(LocalizationSpriteRendererTest, AMissingSpriteIsNamedAndTheOldOneKept)
{
    testing_support::LogCapture log;
    // No sprite is registered for this language, so the renderer keeps the empty sprite it started
    // with.
    Localization::Instance().ResetLanguage(LanguageEnum::Portuguese);
    engine::SpriteRenderer& sign = MakePicture("sign");
    EXPECT_TRUE(sign.sprite.IsEmpty());
    EXPECT_TRUE(log.HasError({"UI/sign_Portuguese", "missing"}));
}

} // namespace
