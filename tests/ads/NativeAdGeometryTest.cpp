/*
 * Checks the arithmetic behind the native ad rectangle without a world or a canvas. Each case
 * fills the plain fields of NativeAdGeometry, or calls its static MatchFor, and compares the
 * result with fixed numbers.
 */
#include "ads/NativeAdGeometry.h"

#include <gtest/gtest.h>

using VeskGames::ad::NativeAdGeometry;

TEST(NativeAdGeometryTest, ScreenSizesGiveTheNativeRect)
{
    struct Case {
        const char* name;
        int screenWidth;
        int screenHeight;
        float scale;
        engine::Vector2 pos;
        int width, height, left, top, centredLeft900;
    };
    const Case cases[] = {
        {"1080x1920 centred", 1080, 1920, 3, {540, 1200}, 900, 750, 90, 345, 90},
        {"720x1280 centred low", 720, 1280, 2, {360, 400}, 600, 500, 60, 630, -90},
        {"1440x2560 right of centre", 1440, 2560, 4, {800, 1280}, 1200, 1000, 40, 780, 270},
        {"fractional scale floors", 1080, 2340, 2.75F, {540, 1170}, 825, 687, 128, 827, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NativeAdGeometry g;
        g.screenWidth = c.screenWidth;
        g.screenHeight = c.screenHeight;
        g.size = {300, 250};
        g.scaleX = c.scale;
        g.scaleY = c.scale;
        g.screenPos = c.pos;
        EXPECT_EQ(g.Width(), c.width);
        EXPECT_EQ(g.Height(), c.height);
        EXPECT_EQ(g.Left(), c.left);
        EXPECT_EQ(g.Top(), c.top);
        // The position plays no part here: on the 720 pixel screen a 900 pixel view starts at (720
        // - 900) / 2 = -90.
        EXPECT_EQ(g.LeftFor(900), c.centredLeft900);
        EXPECT_FALSE(g.OffScreen());
    }
}

TEST(NativeAdGeometryTest, TheWidthMatchFollowsTheScreenShape)
{
    struct Case {
        int width, height;
        float match;
    };
    // 1000 / 1350 is about 0.7407 and still gives 0, while 1000 / 1349 is about 0.7413 and gives
    // 1, so these two pin the switch point. A width of zero gives 0.
    const Case cases[] = {{1080, 1920, 0}, {1080, 1440, 1}, {1000, 1350, 0}, {1000, 1349, 1}, {0, 1920, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(NativeAdGeometry::MatchFor(c.width, c.height), c.match);
    }
}

TEST(NativeAdGeometryTest, APointBeyondTheScreenIsOffScreen)
{
    struct Case {
        engine::Vector2 pos;
        bool off;
    };
    // A point exactly on the far corner still counts as on screen. A small negative x such as -5
    // does too, while -1081, more than a screen width away, does not.
    const Case cases[] = {{{1081, 100}, true}, {{-1081, 100}, true}, {{100, 1921}, true}, {{1080, 1920}, false}, {{-5, 10}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pos.x) + "," + std::to_string(c.pos.y));
        NativeAdGeometry g;
        g.screenWidth = 1080;
        g.screenHeight = 1920;
        g.screenPos = c.pos;
        EXPECT_EQ(g.OffScreen(), c.off);
    }
}
