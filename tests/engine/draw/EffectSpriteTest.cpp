/*
 * Runs an effect sprite frame by frame and checks its fade, growth and end. Each frame advances
 * progress by scaled time over duration, which drives alpha and scale between their start and end
 * values; once the time is up the effect destroys its own object. The tests hold that object
 * through a handle, since a reference would dangle afterwards.
 */
#include "engine/draw/EffectSprite.h"

#include "engine/scene/ObjectHandle.h"
#include "tests/support/ColorMatch.h"
#include "tests/support/DrawSceneTest.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::EffectSprite;
using testing_support::ColorNear;

class EffectSpriteTest : public testing_support::DrawSceneTest {
protected:
    engine::Sprite WhiteSprite()
    {
        // Four texels at 4 per unit make a 1 unit square, 100 pixels wide on screen.
        return engine::Sprite::Whole(MakeTexture(4, 4, [](int, int) { return Color::White(); }), 4);
    }
};

TEST_F(EffectSpriteTest, FadesAndGrowsThenDestroysItsObject)
{
    EffectSprite& effect = EffectSprite::Spawn(world, {.sprite = WhiteSprite(),
                                                       .position = {0, 0},
                                                       .durationSeconds = 0.5f,
                                                       .startAlpha = 1,
                                                       .endAlpha = 0,
                                                       .startScale = 1,
                                                       .endScale = 3});
    const engine::ObjectHandle object = &effect.Object();
    const auto* sprite = effect.Object().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SortingLayerName(), "Effect");

    // Its first frame already counts: 1/60 s of its half second.
    Frame();
    EXPECT_NEAR(effect.Progress(), 1 / 30.0f, 1e-4f);
    EXPECT_TRUE(ColorNear(Pixel(360, 640), Color::White(), 10));
    // At scale 1 + 2/30 the right edge is near x = 413, so 430 is still background; at scale 2 the
    // edge reaches 460 and covers it.
    EXPECT_TRUE(ColorNear(Pixel(360 + 70, 640), Background));

    // Halfway: half faded, twice as large.
    for (int i = 0; i < 14; ++i) Frame();
    engine::SceneObject* alive = object.Get();
    ASSERT_NE(alive, nullptr);
    EXPECT_NEAR(effect.Progress(), 0.5f, 1e-4f);
    EXPECT_NEAR(alive->LocalScale().x, 2, 1e-3f);
    EXPECT_TRUE(ColorNear(Pixel(360, 640), Lerp(Background, Color::White(), 0.5f), 3));
    EXPECT_FALSE(ColorNear(Pixel(360 + 70, 640), Background));

    // This makes 29 frames, or 0.483 s, just short of the half second.
    for (int i = 0; i < 14; ++i) Frame();
    EXPECT_TRUE(object);
    Frame();  // its time is up at the end of this frame
    EXPECT_FALSE(object);
    // The pixels still show the last drawing, so one more frame is needed to see the effect gone.
    Frame();
    EXPECT_TRUE(ColorNear(Pixel(360, 640), Background));
}

TEST_F(EffectSpriteTest, StopsWithTheScaledClock)
{
    EffectSprite& effect = EffectSprite::Spawn(world, {.sprite = WhiteSprite(), .durationSeconds = 0.1f});
    const engine::ObjectHandle object = &effect.Object();
    world.Clock().timeScale = 0;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(object);
    world.Clock().timeScale = 1;
    // 0.1 s is six frames at 1/60 s; two more leave room for rounding.
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_FALSE(object);
}

TEST_F(EffectSpriteTest, WithoutASpriteItStillTimesOut)
{
    const testing_support::LogCapture log;
    engine::SceneObject& bare = world.CreateObject("bare");
    auto& effect = bare.AddComponent<EffectSprite>();
    // A zero duration must end after one frame, even with no sprite to fade.
    effect.durationSeconds = 0;
    const engine::ObjectHandle object = &bare;
    Frame();
    EXPECT_FALSE(object);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"bare", "no SpriteRenderer"}));
}

} // namespace
