#include "engine/draw/LineRenderer.h"

#include "tests/support/ColorMatch.h"
#include "tests/support/DrawSceneTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color;
using engine::LineRenderer;
using engine::Vector2;
using testing_support::ColorNear;

constexpr Color Red{255, 0, 0, 255};
constexpr Color Blue{0, 0, 255, 255};

class LineRendererTest : public testing_support::DrawSceneTest {
protected:
    LineRenderer& AddLine(std::vector<Vector2> points)
    {
        auto& line = world.CreateObject("line").AddComponent<LineRenderer>();
        line.SetPositions(points);
        return line;
    }
    bool Covered(int x, int y) { return !ColorNear(Pixel(x, y), Background, 6); }
};

TEST_F(LineRendererTest, CoversItsPathAtItsWidthAndNothingElse)
{
    // An L: from (-2, 0) to (1, 0), then up to (1, 3); 0.2 units = 20 pixels wide.
    LineRenderer& line = AddLine({{-2, 0}, {1, 0}, {1, 3}});
    line.startWidth = line.endWidth = 0.2f;
    line.startColor = line.endColor = Red;
    Frame();
    struct Case {
        int x;
        int y;
        bool covered;
    };
    const Case cases[] = {
        {165, 640, true},  {300, 640, true},  {300, 632, true}, {300, 648, true}, {450, 640, true},
        {460, 500, true},  {460, 345, true},  {468, 400, true}, {452, 400, true},
        {300, 655, false}, {300, 625, false}, {150, 640, false}, {475, 500, false}, {445, 500, false},
        {460, 325, false}, {360, 500, false},
        {467, 633, true},  // the outer corner is filled, without a notch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(Covered(c.x, c.y), c.covered);
    }
    EXPECT_TRUE(ColorNear(Pixel(300, 640), Red));
}

TEST_F(LineRendererTest, WidthAndColourRunFromStartToEnd)
{
    LineRenderer& line = AddLine({{-3, 0}, {3, 0}});
    line.startWidth = 0.4f;
    line.endWidth = 0.0f;
    line.startColor = Red;
    line.endColor = Blue;
    Frame();
    EXPECT_TRUE(Covered(70, 640 + 17));    // 40 pixels wide near the start
    EXPECT_FALSE(Covered(650, 640 + 17));  // and nearly nothing at the end
    const Color start = Pixel(70, 640);
    const Color middle = Pixel(360, 640);
    EXPECT_GT(start.r, 230);
    EXPECT_LT(start.b, 25);
    EXPECT_TRUE(ColorNear(middle, Color{128, 0, 127, 255}, 6));
}

TEST_F(LineRendererTest, TiledTextureRepeatsAlongTheLine)
{
    // Each tile: a dot in its first half, nothing in its second; a tile is 0.5 units = 50 pixels.
    LineRenderer& line = AddLine({{-2, 0}, {2, 0}});
    line.startWidth = line.endWidth = 0.2f;
    line.texture = MakeTexture(8, 2, [](int x, int) { return x < 4 ? Color::White() : Color::Transparent(); });
    line.tileLength = 0.5f;
    line.startColor = line.endColor = Color{0, 255, 0, 255};
    Frame();
    for (int tile = 0; tile < 8; ++tile) {
        SCOPED_TRACE(tile);
        const int left = 160 + tile * 50;
        EXPECT_TRUE(ColorNear(Pixel(left + 12, 640), Color{0, 255, 0, 255}, 6));
        EXPECT_TRUE(ColorNear(Pixel(left + 38, 640), Background, 6));
    }

    // Without a tile length the texture is stretched once: dot on the first half only.
    line.tileLength = 0;
    Frame();
    EXPECT_TRUE(Covered(250, 640));
    EXPECT_FALSE(Covered(470, 640));
}

TEST_F(LineRendererTest, PositionsAreSetPerFrame)
{
    LineRenderer& line = AddLine({{-1, 0}, {1, 0}});
    line.startWidth = line.endWidth = 0.2f;
    Frame();
    EXPECT_TRUE(Covered(360, 640));
    line.SetPositionCount(3);
    EXPECT_EQ(line.Positions()[2], Vector2(0, 0));
    line.SetPosition(0, {0, 2});
    line.SetPosition(1, {0, 3});
    line.SetPosition(2, {0, 3});  // a repeated point adds nothing
    Frame();
    EXPECT_FALSE(Covered(360, 640));
    EXPECT_TRUE(Covered(360, 390));

    // Fewer than two distinct points, or points that are not finite, draw nothing.
    for (const std::vector<Vector2>& points : {std::vector<Vector2>{{0, 0}}, std::vector<Vector2>{{0, 0}, {0, 0}},
                                               std::vector<Vector2>{{0, 0}, {NAN, 1}}}) {
        line.SetPositions(points);
        Frame();
        EXPECT_FALSE(Covered(360, 640));
    }
}

} // namespace
