/*
 * Checks that clicks and SetIsOn keep a toggle's value, its checkmark and its listeners in step.
 */
#include "engine/ui/Toggle.h"

#include "tests/support/UiInputStage.h"

#include <gtest/gtest.h>

class ToggleTest : public testing_support::UiInputStage {};

TEST_F(ToggleTest, ClickFlipsTheValueAndTheCheckmark)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& box = MakeImage(canvas.Object(), "toggle", {100, 100, 60, 60}, engine::Color::White());
    engine::Image& mark = MakeImage(box.Object(), "mark", {10, 10, 40, 40}, engine::Color{0, 200, 0, 255});
    auto& toggle = box.Object().AddComponent<engine::Toggle>();
    toggle.checkmark = &mark;
    std::vector<bool> heard;
    toggle.onValueChanged.push_back([&](bool on) { heard.push_back(on); });
    Frame();
    EXPECT_FALSE(mark.IsEnabled());

    // The point lies on the mark as well as the box, so a click that hits the visible mark must
    // still reach the toggle on its parent.
    Tap({130, 130});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.IsEnabled());
    Tap({130, 130});
    EXPECT_FALSE(toggle.IsOn());
    toggle.SetIsOn(false);               // no change: nobody hears it
    toggle.SetIsOn(true, false);         // silent change
    EXPECT_TRUE(mark.IsEnabled());
    // Only the two taps are heard. The silent change still updates the checkmark.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    toggle.interactable = false;
    // Ignored while not interactable, so the value set silently above stays on.
    Tap({130, 130});
    EXPECT_TRUE(toggle.IsOn());
}
