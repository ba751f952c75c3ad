/*
 * Checks how Color is built from a packed value, how an alpha fraction becomes a byte, and how
 * Lerp mixes two colours, with inputs outside 0 to 1 clamped.
 */
#include "engine/render/Color.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using engine::Color;

TEST(ColorTest, FromRgbaReadsChannelsInWritingOrder)
{
    // Being a static_assert, this also keeps FromRgba and the comparison usable at compile time.
    static_assert(Color::FromRgba(0x11223344) == Color{0x11, 0x22, 0x33, 0x44});
    EXPECT_EQ(Color::FromRgba(0xff000080), (Color{255, 0, 0, 128}));
    EXPECT_EQ((Color{1, 2, 3}).a, 255);
}

TEST(ColorTest, WithAlphaRoundsAndClamps)
{
    struct Case { float alpha; std::uint8_t expected; };
    // 0.5 gives 0.5 * 255 = 127.5, which rounds up to 128 rather than being cut to 127.
    const Case cases[] = {
        {0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {-2.0f, 0}, {3.0f, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        const Color faded = Color{10, 20, 30}.WithAlpha(c.alpha);
        EXPECT_EQ(faded, (Color{10, 20, 30, c.expected}));
    }
}

TEST(ColorTest, LerpBlendsEveryChannelAndClampsT)
{
    // Halfway, red is 127.5 and becomes 128, green is 150, and blue falls from 200 to 100.
    const Color from{0, 100, 200, 0};
    const Color to{255, 200, 0, 255};
    struct Case { float t; Color expected; };
    const Case cases[] = {
        {0.0f, from},
        {1.0f, to},
        {0.5f, {128, 150, 100, 128}},
        {-1.0f, from},
        {2.0f, to},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(engine::Lerp(from, to, c.t), c.expected);
    }
}

} // namespace
