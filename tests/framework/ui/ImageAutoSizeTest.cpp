/*
 * Checks that a picture is enlarged until it covers its whole canvas without distortion. The
 * fixture builds a scaled canvas, a plain holder and an image with the component, and the tests
 * read the resulting size. When the size is applied depends on the scaler's match value: at 0 it
 * is there once the build ends, at 1 only after a frame.
 */
#include "framework/ui/ImageAutoSize.h"

#include "engine/ui/CanvasScaler.h"
#include "tests/support/UiStage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ImageAutoSizeTest : public testing_support::UiStage {
protected:
    // A canvas laid out for 1080x1920 (1080 canvas units across the design width).
    engine::Canvas& MakeScaledCanvas(float match)
    {
        engine::Canvas& canvas = MakeCanvas("ui");
        auto& scaler = canvas.Object().AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {1080, 1920};
        scaler.matchWidthOrHeight = match;
        return canvas;
    }

    engine::Sprite MakeSprite(int width, int height)
    {
        // Only the pixel size matters to these tests, so the texture is plain white.
        return engine::Sprite::Whole(MakeTexture(width, height, [](int, int) { return engine::Color::White(); }));
    }

    // A picture under a plain child of the canvas, sized by an ImageAutoSize added in a build.
    engine::RectTransform& MakePicture(engine::Canvas& canvas, engine::Sprite sprite)
    {
        // Filled in by the build callback. The reference returned is good only while the canvas
        // object exists.
        engine::RectTransform* made = nullptr;
        world.Build([&] {
            engine::SceneObject& holder = MakeBox(canvas.Object(), "holder", {0, 0, 10, 10});
            engine::Image& image = MakeImage(holder, "background", {0, 0, 10, 10}, engine::Color::White());
            // The sprite is set before the component is added, so its proportions are there when
            // the component first looks.
            image.sprite = std::move(sprite);
            image.Object().AddComponent<ImageAutoSize>();
            made = image.Object().GetComponent<engine::RectTransform>();
        });
        return *made;
    }
};

TEST_F(ImageAutoSizeTest, CoversTheCanvasKeepingTheSpritesAspect)
{
    // The canvas is 1080x1920 units: tall sprites follow its width, wider ones its height.
    struct Case { int width; int height; float expectedWidth; float expectedHeight; };
    // The canvas has a ratio of 0.5625. A 200x50 sprite, ratio 4, is wider, so the height is 1920
    // and the width 4 times that, 7680. A 50x400 sprite, ratio 0.125, is narrower, so the width is
    // 1080 and the height 8 times that, 8640.
    const Case cases[] = {
        {100, 100, 1920, 1920},
        {200, 50, 7680, 1920},
        {50, 400, 1080, 8640},
        {108, 192, 1080, 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Canvas& canvas = MakeScaledCanvas(0);
        engine::RectTransform& rect = MakePicture(canvas, MakeSprite(c.width, c.height));
        EXPECT_NEAR(rect.sizeDelta.x, c.expectedWidth, 0.5);
        EXPECT_NEAR(rect.sizeDelta.y, c.expectedHeight, 0.5);
        // Removes this canvas and lets a frame pass, so the next case starts without it.
        world.Destroy(&canvas.Object());
        Frame();
    }
}

TEST_F(ImageAutoSizeTest, WaitsForTheEndOfTheFrameWhenTheScalerLeansOnTheHeight)
{
    engine::Canvas& canvas = MakeScaledCanvas(1);
    engine::RectTransform& rect = MakePicture(canvas, MakeSprite(100, 100));
    EXPECT_EQ(rect.sizeDelta.x, 10);   // not yet
    Frame();
    EXPECT_NEAR(rect.sizeDelta.x, 1920, 0.5);
    EXPECT_NEAR(rect.sizeDelta.y, 1920, 0.5);
}

TEST_F(ImageAutoSizeTest, LeavesAnImageWithoutASpriteAlone)
{
    engine::Canvas& canvas = MakeScaledCanvas(0);
    engine::RectTransform& rect = MakePicture(canvas, engine::Sprite{});
    Frame();
    // 10 is the size MakePicture gave the image. The frame before this check also rules out a late
    // resize.
    EXPECT_EQ(rect.sizeDelta.x, 10);
    EXPECT_EQ(rect.sizeDelta.y, 10);
}

} // namespace
