/*
 * Builds small canvas trees with the stage's helpers, renders a frame and reads single pixels to
 * see which image ended up on top. Images have plain, distinct colours and overlap on purpose, so
 * one probe tells the drawing order. Where a test loops over a table, the cases share one stage,
 * so each case destroys its canvases before the next begins.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/ColorMatch.h"
#include "tests/support/UiStage.h"

#include <gtest/gtest.h>

namespace {
constexpr engine::Color Red{255, 0, 0, 255};
constexpr engine::Color Green{0, 255, 0, 255};
constexpr engine::Color Blue{0, 0, 255, 255};
} // namespace

class CanvasTest : public testing_support::UiStage {};

TEST_F(CanvasTest, LayerOrdersCanvasesAndOrderBreaksTies)
{
    struct Case {
        const char* name;
        // Red is created first in every case, so on a full tie green is the later one in the tree.
        int redLayer, redOrder, greenLayer, greenOrder;
        engine::Color expected;
    };
    const Case cases[] = {
        {"higher layer wins over order", 1, 0, 0, 9, Red},
        {"same layer: higher order on top", 0, 2, 0, 1, Red},
        {"same layer and order: later in the tree on top", 0, 0, 0, 0, Green},
        {"green on the higher layer", 0, 5, 1, -5, Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Canvas& red = MakeCanvas("red", c.redLayer, c.redOrder);
        MakeImage(red.Object(), "box", {100, 100, 100, 100}, Red);
        engine::Canvas& green = MakeCanvas("green", c.greenLayer, c.greenOrder);
        MakeImage(green.Object(), "box", {150, 150, 100, 100}, Green);
        Frame();
        // The boxes overlap from 150 to 200 on both axes, so (175, 175) lies in both, while (110,
        // 110) is in red alone and shows that red was drawn at all.
        EXPECT_EQ(Pixel(175, 175), c.expected);
        EXPECT_EQ(Pixel(110, 110), Red);
        // Left in place, these canvases would take part in the sorting of the next case.
        world.Destroy(&red.Object());
        world.Destroy(&green.Object());
        Frame();
    }
}

TEST_F(CanvasTest, DrawsChildrenOverParentsInTreeOrder)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& panel = MakeImage(canvas.Object(), "panel", {100, 100, 300, 300}, Red);
    // Child positions count from the panel's corner: this one covers (100, 100) to (200, 200) on
    // screen and the second (150, 150) to (250, 250).
    MakeImage(panel.Object(), "first", {0, 0, 100, 100}, Green);
    MakeImage(panel.Object(), "second", {50, 50, 100, 100}, Blue);
    engine::SceneObject& hidden = MakeImage(panel.Object(), "hidden", {200, 200, 50, 50}, Green).Object();
    hidden.SetActive(false);
    Frame();
    EXPECT_EQ(Pixel(120, 120), Green);
    EXPECT_EQ(Pixel(175, 175), Blue);     // the later sibling covers the earlier one
    EXPECT_EQ(Pixel(310, 310), Red);      // the inactive child draws nothing
}

TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownTheTree)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& panel = MakeImage(canvas.Object(), "panel", {0, 0, 200, 200}, engine::Color{255, 255, 255, 255});
    panel.Object().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    // Black under a group alpha of 0: if it were drawn with the panel's 0.5 alone, the pixel at
    // (60, 60) would come out darker than the panel around it.
    engine::Image& inner = MakeImage(panel.Object(), "inner", {50, 50, 50, 50}, engine::Color{0, 0, 0, 255});
    inner.Object().AddComponent<engine::CanvasGroup>().alpha = 0;
    Frame();
    const engine::Color half = Lerp(Background, engine::Color::White(), 0.5f);
    EXPECT_TRUE(testing_support::ColorNear(Pixel(10, 10), half));
    EXPECT_TRUE(testing_support::ColorNear(Pixel(60, 60), half));  // alpha 0 below: nothing drawn
}

TEST_F(CanvasTest, NestedCanvasDrawsOnceBySortingOfItsOwn)
{
    engine::Canvas& outer = MakeCanvas("outer", 0, 5);
    engine::Image& panel = MakeImage(outer.Object(), "panel", {0, 0, 300, 300}, Red);
    engine::SceneObject& innerObject = MakeBox(panel.Object(), "inner", {0, 0, 300, 300});
    auto& inner = innerObject.AddComponent<engine::Canvas>();
    inner.sortingOrder = 0;               // below the outer canvas, though its child
    MakeImage(innerObject, "hidden", {10, 10, 50, 50}, Green);
    Frame();
    // The green image covers (10, 10) to (60, 60). Drawing the inner canvas again as part of the
    // outer tree would put green over the panel here.
    EXPECT_EQ(Pixel(20, 20), Red);
}

TEST_F(CanvasTest, LocalScaleShrinksTheSubtreeAboutThePivot)
{
    struct Case {
        const char* name;
        engine::Vector2 scale;
        engine::Vector2 probe;
        engine::Color expected;
    };
    // The panel covers (100, 100)..(300, 300) unscaled, its pivot at its centre (200, 200);
    // its child fills its top-left quarter.
    const Case cases[] = {
        {"unscaled: the child at the top-left", {1, 1}, {110, 110}, Green},
        {"unscaled: the panel elsewhere", {1, 1}, {290, 290}, Red},
        {"half: the corner is gone", {0.5f, 0.5f}, {110, 110}, Background},
        {"half: the child shrinks towards the pivot", {0.5f, 0.5f}, {160, 160}, Green},
        {"half: the panel ends at 250", {0.5f, 0.5f}, {245, 245}, Red},
        {"half: nothing past 250", {0.5f, 0.5f}, {260, 260}, Background},
        {"zero: nothing drawn", {0, 0}, {200, 200}, Background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Canvas& canvas = MakeCanvas("ui");
        engine::SceneObject& panel = MakeBox(canvas.Object(), "panel", {100, 100, 200, 200});
        panel.AddComponent<engine::Image>().color = Red;
        MakeImage(panel, "child", {0, 0, 100, 100}, Green);
        if (auto* transform = panel.GetComponent<engine::RectTransform>()) {
            // The anchored position places the pivot, so moving the pivot to the centre needs the
            // centre's position too: 200 right and 200 down, with y pointing up in this space.
            transform->pivot = {0.5f, 0.5f};
            transform->anchoredPosition = {200, -200};
        }
        panel.SetLocalScale(c.scale);
        Frame();
        EXPECT_EQ(Pixel(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), c.expected);
        world.Destroy(&canvas.Object());
        Frame();
    }
}
