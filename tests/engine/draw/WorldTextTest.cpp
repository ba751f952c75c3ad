/*
 * Renders a short text through the scene fixture and judges it by the box of pixels that no longer
 * match the background. A test changes the text, its object or the camera, calls Frame() to draw,
 * and then has Inked() scan a region of the result; a change made after Frame() would not show in
 * the scan. AddText() supplies the same starting text to the tests, so the expected positions and
 * heights can be worked out from its numbers.
 */
#include "engine/draw/WorldText.h"

#include "tests/support/ColorMatch.h"
#include "tests/support/DrawSceneTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using engine::Color;
using engine::TextVerticalAlign;
using engine::WorldText;
using testing_support::ColorNear;

// The box of pixels that differ from the background; empty when nothing was drawn.
struct Box {
    // The start values are inverted on purpose: the first inked pixel wins both min and max, so it
    // sets all four edges. The edges are inclusive.
    int left = 720;
    int top = 1280;
    int right = -1;
    int bottom = -1;
    bool IsEmpty() const { return right < 0; }
};

class WorldTextTest : public testing_support::DrawSceneTest {
protected:
    Box Inked(int fromX, int fromY, int toX, int toY)
    {
        // The upper bounds toX and toY are exclusive, and ink outside the region goes unnoticed,
        // so a region must be larger than the text expected in it.
        Box box;
        for (int y = fromY; y < toY; ++y) {
            for (int x = fromX; x < toX; ++x) {
                if (ColorNear(Pixel(x, y), Background, 10)) continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
            }
        }
        return box;
    }
    WorldText& AddText()
    {
        engine::SceneObject& object = world.CreateObject("score");
        // At 100 pixels per unit with y pointing up, x is 360 + 100 and y is 640 - 200.
        object.SetPosition({1, 2});  // pixel (460, 440)
        auto& text = object.AddComponent<WorldText>();
        text.text = "HHH";
        text.size = 0.4f;             // 40 pixels
        text.color = Color::White();
        return text;
    }
};

TEST_F(WorldTextTest, IsPlacedAroundItsObjectByAlignment)
{
    WorldText& text = AddText();
    struct Case {
        engine::TextAlign align;
        TextVerticalAlign verticalAlign;
        bool (*check)(const Box&);
        const char* name;
    };
    const Case cases[] = {
        {engine::TextAlign::Center, TextVerticalAlign::Middle,
         [](const Box& b) { return b.left < 460 && b.right > 460 && b.top < 440 && b.bottom > 440; }, "centred"},
        {engine::TextAlign::Left, TextVerticalAlign::Top, [](const Box& b) { return b.left >= 460 && b.top >= 440; },
         "right of and below"},
        {engine::TextAlign::Right, TextVerticalAlign::Bottom, [](const Box& b) { return b.right < 460 && b.bottom < 440; },
         "left of and above"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text.align = c.align;
        text.verticalAlign = c.verticalAlign;
        Frame();
        const Box box = Inked(300, 340, 620, 540);
        // An empty box has left 720 and right -1, which would make the checks below report a
        // misleading position.
        ASSERT_FALSE(box.IsEmpty());
        EXPECT_TRUE(c.check(box)) << box.left << "," << box.top << " - " << box.right << "," << box.bottom;
        // Capital letters of a 40-pixel font are about 29 pixels tall.
        EXPECT_NEAR(box.bottom - box.top, 29, 4);
    }
}

TEST_F(WorldTextTest, SizeFollowsTheCameraAndTheObjectsScale)
{
    WorldText& text = AddText();
    Frame();
    const int plain = Inked(300, 340, 620, 540).bottom - Inked(300, 340, 620, 540).top;
    text.Object().SetLocalScale({2, 2});
    Frame();
    // The region grows with the text: 80-pixel letters stand about 58 pixels tall.
    const Box scaled = Inked(200, 240, 720, 640);
    EXPECT_NEAR(scaled.bottom - scaled.top, 2 * plain, 4);

    text.Object().SetLocalScale({1, 1});
    camera->SetOrthographicSize(12.8f);  // half the pixels per unit
    // Moving the camera onto the object puts the text at the screen centre (360, 640), the middle
    // of the region scanned below.
    camera->Object().SetPosition({1, 2});
    Frame();
    const Box zoomedOut = Inked(300, 540, 420, 740);
    EXPECT_NEAR(zoomedOut.bottom - zoomedOut.top, plain / 2.0, 3);
}

TEST_F(WorldTextTest, NothingIsDrawnWhenInvisibleOrEmpty)
{
    WorldText& text = AddText();
    // Only alpha is zero here, so white ink would show if transparency were ignored.
    text.color = Color{255, 255, 255, 0};
    Frame();
    EXPECT_TRUE(Inked(300, 340, 620, 540).IsEmpty());
    text.color = Color::White();
    text.text.clear();
    Frame();
    EXPECT_TRUE(Inked(300, 340, 620, 540).IsEmpty());
    text.text = "HHH";
    text.size = 0.001f;  // below a pixel
    Frame();
    EXPECT_TRUE(Inked(300, 340, 620, 540).IsEmpty());
}

} // namespace
