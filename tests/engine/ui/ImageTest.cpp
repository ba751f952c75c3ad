/*
 * Renders images in their filled, sliced and plain forms and probes pixels on both sides of the
 * borders where the colour should change. Textures are generated texel by texel, so the expected
 * colours follow from the code alone. The native size test reads the rectangle directly and needs
 * no frame.
 */
#include "engine/ui/Image.h"

#include "tests/support/ColorMatch.h"
#include "tests/support/UiStage.h"

#include <gtest/gtest.h>

namespace {
constexpr engine::Color Red{255, 0, 0, 255};
} // namespace

class ImageTest : public testing_support::UiStage {};

TEST_F(ImageTest, FilledCoversOnlyTheFilledPart)
{
    // A screen pixel and whether the fill should reach it; an unfilled one must show the
    // background.
    struct Probe {
        int x, y;
        bool filled;
    };
    struct Case {
        const char* name;
        engine::FillMethod method;
        float amount;
        std::vector<Probe> probes;
    };
    // The image covers (100, 100)-(300, 300); its centre is (200, 200).
    const Case cases[] = {
        {"horizontal 0.25", engine::FillMethod::Horizontal, 0.25f, {{110, 200, true}, {140, 200, true}, {160, 200, false}}},
        {"vertical 0.5 from the bottom", engine::FillMethod::Vertical, 0.5f, {{200, 290, true}, {200, 210, true}, {200, 190, false}}},
        {"radial 0.25: top-right quarter", engine::FillMethod::Radial360, 0.25f,
         {{250, 150, true}, {295, 105, true}, {150, 150, false}, {250, 250, false}}},
        {"radial 0.75", engine::FillMethod::Radial360, 0.75f,
         {{250, 150, true}, {250, 250, true}, {150, 250, true}, {150, 150, false}, {105, 105, false}}},
        {"nothing at 0", engine::FillMethod::Horizontal, 0, {{110, 200, false}}},
        {"clamped above 1", engine::FillMethod::Radial360, 3, {{105, 105, true}, {295, 295, true}}},
    };
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& image = MakeImage(canvas.Object(), "bar", {100, 100, 200, 200}, Red);
    image.type = engine::ImageType::Filled;
    // One image serves all cases; method and amount are both set each time, so nothing carries
    // over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        Frame();
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(testing::Message() << probe.x << "," << probe.y);
            EXPECT_EQ(Pixel(probe.x, probe.y), probe.filled ? Red : Background);
        }
    }
}

TEST_F(ImageTest, SlicedKeepsCornersAndStretchesTheMiddle)
{
    // A 12x12 texture: a 4-texel blue frame around a white middle.
    auto texture = MakeTexture(12, 12, [](int x, int y) {
        // Texels 0 to 3 and 8 to 11 on either axis are blue, which leaves 4 to 7 white.
        const bool edge = x < 4 || y < 4 || x >= 8 || y >= 8;
        return edge ? engine::Color{0, 0, 255, 255} : engine::Color::White();
    });
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& image = MakeImage(canvas.Object(), "panel", {100, 100, 200, 100}, engine::Color::White());
    image.sprite = engine::Sprite::Whole(texture);
    // The border matches the texture's frame. Stretched whole, 12 texels over 200 px would make
    // the left edge about 67 px wide, and the pixel at x = 106 would be blue.
    image.border = {4, 4, 4, 4};
    image.type = engine::ImageType::Sliced;
    Frame();
    EXPECT_EQ(Pixel(101, 150), (engine::Color{0, 0, 255, 255}));   // left edge stays 4 px wide
    EXPECT_EQ(Pixel(106, 150), engine::Color::White());
    EXPECT_EQ(Pixel(294, 150), engine::Color::White());
    // The right edge takes up x from 296 to 300, so 294 is still white and 298 is blue.
    EXPECT_EQ(Pixel(298, 150), (engine::Color{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(200, 102), (engine::Color{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(200, 106), engine::Color::White());
}

TEST_F(ImageTest, SetNativeSizeTakesTheSpriteRect)
{
    auto texture = MakeTexture(30, 20, [](int, int) { return engine::Color::White(); });
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& image = MakeImage(canvas.Object(), "icon", {0, 0, 5, 5}, engine::Color::White());
    image.sprite = engine::Sprite::Whole(texture);
    // The 5x5 box grows to the sprite's 30x20 while its top-left corner stays at the origin.
    image.SetNativeSize();
    EXPECT_EQ(image.Object().GetComponent<engine::RectTransform>()->WorldRect(), (engine::Rect{0, 0, 30, 20}));
}

TEST_F(ImageTest, ColourAlphaBlends)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    MakeImage(canvas.Object(), "veil", {0, 0, 100, 100}, engine::Color{255, 255, 255, 128});
    Frame();
    // An alpha of 128 is 128/255, slightly over half, so the expected mix uses that fraction
    // instead of 0.5.
    EXPECT_TRUE(testing_support::ColorNear(Pixel(50, 50), Lerp(Background, engine::Color::White(), 128.0f / 255.0f)));
}
