/*
 * Paints simple shapes on an in-memory canvas and reads single pixels back to check colour,
 * position, clipping and size limits. Pixels are read directly, through the RGBA export and
 * through a texture made by an offscreen renderer, and these views have to agree with what was
 * painted.
 */
#include "engine/art/ArtCanvas.h"

#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/ColorMatch.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

using engine::ArtCanvas;
using engine::Color;
using engine::Vector2;
using testing_support::ColorNear;

TEST(ArtCanvasTest, TranslucentPaintReadsBackAsStraightAlpha)
{
    struct Case {
        Color paint;
    };
    const Case cases[] = {{{200, 100, 50, 255}}, {{200, 100, 50, 128}}, {{10, 250, 90, 40}}, {{255, 255, 255, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.paint.a});
        ArtCanvas canvas(16, 16);
        canvas.FillRoundedRect({0, 0, 16, 16}, 0, c.paint);
        // Premultiplied storage keeps about 255 / alpha fewer steps per channel; straight colour
        // must still come back that close, not darkened towards black.
        const int tolerance = std::max(2, 255 / c.paint.a + 1);
        // The tolerance grows as alpha falls: alpha 255 and 128 both give 2, alpha 40 gives 255 /
        // 40 + 1 = 7, and alpha 3 gives 86.
        EXPECT_TRUE(ColorNear(canvas.Pixel(8, 8), c.paint, tolerance));
        const std::vector<std::uint8_t> rgba = canvas.ToRgba();
        ASSERT_EQ(rgba.size(), 16u * 16u * 4u);
        EXPECT_TRUE(ColorNear({rgba[0], rgba[1], rgba[2], rgba[3]}, c.paint, tolerance));
    }
}

TEST(ArtCanvasTest, ShapesAndGradientsLandWhereTheyAreAsked)
{
    ArtCanvas canvas(100, 100);
    const Color red{255, 0, 0, 255};
    canvas.FillCircle({25, 25}, 20, red);
    canvas.FillRoundedRect({60, 10, 30, 30}, 8,
                           engine::LinearGradient{{60, 0}, {90, 0}, {{0, Color::Black()}, {1, Color::White()}}});
    const std::array<Vector2, 3> triangle{Vector2{10, 90}, Vector2{40, 90}, Vector2{25, 60}};
    canvas.FillPath(triangle, Color{0, 0, 255, 255});
    canvas.ClipCircle({75, 75}, 10);
    canvas.FillRoundedRect({50, 50, 50, 50}, 0, Color{0, 255, 0, 255});  // only the circle is painted
    // The white ring has radius 20 around the same centre as the radius 10 clip, so without this
    // reset none of it would be painted.
    canvas.ResetClip();
    canvas.StrokeCircle({75, 75}, 20, 2, Color::White());

    EXPECT_EQ(canvas.Pixel(25, 25), red);
    // 23 pixels below the centre of a circle of radius 20, so just outside it.
    EXPECT_EQ(canvas.Pixel(25, 48).a, 0);
    EXPECT_EQ(canvas.Pixel(60, 10).a, 0);  // the rounded corner is cut off
    // The gradient runs from black at x 60 to white at x 90: x 62 is about 2/30 of the way, near
    // 17, and x 88 is 28/30, near 238.
    EXPECT_LT(canvas.Pixel(62, 25).r, 30);
    EXPECT_GT(canvas.Pixel(88, 25).r, 225);
    EXPECT_EQ(canvas.Pixel(25, 85), (Color{0, 0, 255, 255}));
    EXPECT_EQ(canvas.Pixel(75, 75), (Color{0, 255, 0, 255}));
    // Inside the green rectangle but about 28 pixels from the clip centre, so the clip kept it
    // empty.
    EXPECT_EQ(canvas.Pixel(55, 55).a, 0);
    EXPECT_TRUE(ColorNear(canvas.Pixel(95, 75), Color::White(), 10));
    // Reading outside the canvas gives transparent; x 100 is one past the last column.
    EXPECT_EQ(canvas.Pixel(-1, 0), Color::Transparent());
    EXPECT_EQ(canvas.Pixel(100, 0), Color::Transparent());
}

TEST(ArtCanvasTest, SizesOutsideTheLimitsMakeNoPicture)
{
    auto renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    const testing_support::LogCapture log;
    struct Case {
        int width;
        int height;
    };
    const Case cases[] = {{0, 10}, {10, -1}, {ArtCanvas::MaxSide + 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ArtCanvas canvas(c.width, c.height);
        EXPECT_FALSE(canvas.IsValid());
        // Drawing on an invalid canvas has to do nothing, and the exports below then give an empty
        // buffer and a null texture.
        canvas.FillCircle({1, 1}, 5, Color::White());
        EXPECT_TRUE(canvas.ToRgba().empty());
        EXPECT_EQ(canvas.ToTexture(*renderer), nullptr);
    }
    EXPECT_TRUE(log.HasError({"outside 1..4096"}));
}

TEST(ArtCanvasTest, TextureKeepsThePixelsUnlessAskedNotTo)
{
    auto renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    ArtCanvas canvas(8, 4);
    // Only the left half is painted, so (1, 1) and (6, 1) tell a painted pixel from an untouched
    // one. The 8 by 4 size would also expose swapped width and height.
    canvas.FillRoundedRect({0, 0, 4, 4}, 0, Color{255, 0, 0, 128});
    const std::shared_ptr<engine::Texture> kept = canvas.ToTexture(*renderer);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Width(), 8);
    EXPECT_EQ(kept->Height(), 4);
    ASSERT_NE(kept->Data(), nullptr);
    EXPECT_TRUE(ColorNear(kept->Data()->At(1, 1), Color{255, 0, 0, 128}));
    EXPECT_EQ(kept->Data()->At(6, 1).a, 0);

    // The same canvas can be turned into a texture again; with Discard the texture has no pixel
    // data to read.
    const std::shared_ptr<engine::Texture> plain = canvas.ToTexture(*renderer, engine::PixelCopy::Discard);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Data(), nullptr);
}

} // namespace
