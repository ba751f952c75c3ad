/*
 * Checks that dragging moves tall content inside a shorter view and stops at both ends. The
 * normalized position runs from 1 at the top to 0 at the bottom.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/Mask.h"
#include "tests/support/UiInputStage.h"

#include <gtest/gtest.h>

class ScrollRectTest : public testing_support::UiInputStage {};

TEST_F(ScrollRectTest, DragScrollsTheContentWithinItsRange)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& view = MakeImage(canvas.Object(), "view", {100, 100, 200, 300}, engine::Color::White());
    view.Object().AddComponent<engine::Mask>();
    engine::Image& content = MakeImage(view.Object(), "content", {0, 0, 200, 1000}, engine::Color{0, 0, 255, 255});
    auto& scroll = view.Object().AddComponent<engine::ScrollRect>();
    scroll.content = content.Object().GetComponent<engine::RectTransform>();
    // Content height less view height: 1000 - 300.
    EXPECT_FLOAT_EQ(scroll.ScrollRange(), 700);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);

    Drag({200, 350}, {200, 150});         // up by 200: shows what is below
    EXPECT_EQ(content.Object().GetComponent<engine::RectTransform>()->WorldRect().y, 100 - 200);
    // Each drag asks for 270 more. Starting from 200, the second already passes the limit of 700.
    Drag({200, 380}, {200, 110});
    Drag({200, 380}, {200, 110});
    Drag({200, 380}, {200, 110});         // far past the end: clamped
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0);
    EXPECT_EQ(content.Object().GetComponent<engine::RectTransform>()->WorldRect().y, 100 - 700);
    // A pull of 890 down exceeds the whole range, so it stops at the top.
    Drag({200, 110}, {200, 1000});
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);
    // Half of 700 puts the content 350 above the view's top.
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(content.Object().GetComponent<engine::RectTransform>()->WorldRect().y, 100 - 350);
}
