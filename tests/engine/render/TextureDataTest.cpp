/*
 * Checks how texels are looked up in a small image whose colours encode their own position, first
 * on TextureData alone and then through a texture from an offscreen renderer. Sample takes
 * fractions with v pointing up, while At takes whole texel positions counted from the top.
 */
#include "engine/render/TextureData.h"

#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Color;
using engine::TextureData;

// 3x2 texels; texel (x, y from the top) is (x * 100, y * 100, 7, 255).
std::vector<std::uint8_t> Texels()
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Rows are stored top first, four bytes a texel. The largest value is 2 x 100 = 200,
            // so the casts lose nothing.
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 100), static_cast<std::uint8_t>(y * 100), 7, 255});
        }
    }
    return rgba;
}

Color TexelColor(int x, int y)
{
    return {static_cast<std::uint8_t>(x * 100), static_cast<std::uint8_t>(y * 100), 7, 255};
}

TEST(TextureDataTest, SampleTakesTheNearestTexelWithVUp)
{
    const TextureData data(3, 2, Texels());
    struct Case {
        float u;
        float v;
        Color expected;
    };
    // Columns are u x 3 rounded down and rows are v x 2 counted from the bottom: 0.34 gives 1.02,
    // so column 1, and v = 0.5 gives exactly 1, so the upper row. NaN reads as 0.
    const Case cases[] = {
        {0, 0, TexelColor(0, 1)},          // bottom-left is the last row
        {0, 1, TexelColor(0, 0)},          // top-left
        {1, 1, TexelColor(2, 0)},          // the far edges are the last texels
        {0.34f, 0.49f, TexelColor(1, 1)},
        {0.66f, 0.51f, TexelColor(1, 0)},
        {0.67f, 0.5f, TexelColor(2, 0)},
        {-1, -1, TexelColor(0, 1)},        // clamped to the edge
        {5, 5, TexelColor(2, 0)},
        {NAN, NAN, TexelColor(0, 1)},
        {INFINITY, -INFINITY, TexelColor(2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << "," << c.v);
        EXPECT_EQ(data.Sample(c.u, c.v), c.expected);
    }
    EXPECT_EQ(data.At(2, 1), TexelColor(2, 1));
    // At clamps each axis too: -4 becomes column 0 and 9 becomes row 1.
    EXPECT_EQ(data.At(-4, 9), TexelColor(0, 1));
}

TEST(TextureDataTest, OnlyTexturesMadeWithTheOptionKeepACopy)
{
    auto renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    const std::vector<std::uint8_t> texels = Texels();

    const std::shared_ptr<engine::Texture> plain = renderer->CreateTexture(3, 2, texels);
    ASSERT_NE(plain, nullptr);
    // Without PixelCopy::Keep there is no copy to read, so callers must test Data() for null.
    EXPECT_EQ(plain->Data(), nullptr);

    const std::shared_ptr<engine::Texture> kept = renderer->CreateTexture(3, 2, texels, engine::PixelCopy::Keep);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->Data(), nullptr);
    EXPECT_EQ(kept->Data()->Width(), 3);
    EXPECT_EQ(kept->Data()->Sample(1, 0), TexelColor(2, 1));

    // The copy outlives the renderer with the texture.
    renderer.reset();
    EXPECT_EQ(kept->Data()->Sample(0, 1), TexelColor(0, 0));
}

} // namespace
