/*
 * Checks the store that maps resource paths to sprites. Instance() is asked for while a world is
 * alive, and what is registered there lasts only as long as that world.
 */
#include "framework/localization/SpriteResources.h"

#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

TEST(SpriteResourcesTest, GivesTheSpriteLastRegisteredAtAPathAndNamesAMissingOne)
{
    engine::World world;
    SpriteResources* sprites = SpriteResources::Instance();
    ASSERT_NE(sprites, nullptr);
    sprites->Register("UI/title_English", {.name = "first"});
    // Registering a path again replaces the earlier sprite.
    sprites->Register("UI/title_English", {.name = "second"});
    const std::optional<engine::Sprite> found = sprites->Load("UI/title_English");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "second");

    testing_support::LogCapture log;
    // A missing path gives an empty optional and an error that quotes the path.
    EXPECT_FALSE(sprites->Load("UI/title_Portuguese").has_value());
    EXPECT_TRUE(log.HasError({"Sprite resource \"UI/title_Portuguese\" is missing"}));
}

TEST(SpriteResourcesTest, GoesWithItsWorld)
{
    {
        engine::World world;
        SpriteResources* sprites = SpriteResources::Instance();
        ASSERT_NE(sprites, nullptr);
        sprites->Register("UI/kept", {.name = "kept"});
    }
    // The first world has ended with its scope, so this one must start with an empty store.
    engine::World next;
    testing_support::LogCapture log;
    SpriteResources* sprites = SpriteResources::Instance();
    ASSERT_NE(sprites, nullptr);
    EXPECT_FALSE(sprites->Load("UI/kept").has_value());
}
