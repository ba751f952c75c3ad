/*
 * Checks that pointer position and SetValue both drive a slider's value, and that the fill and the
 * listeners follow.
 */
#include "engine/ui/Slider.h"

#include "tests/support/UiInputStage.h"

#include <gtest/gtest.h>

class SliderTest : public testing_support::UiInputStage {};

TEST_F(SliderTest, PointerSetsTheValueAndTheFill)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& track = MakeImage(canvas.Object(), "track", {100, 100, 200, 20}, engine::Color::White());
    engine::Image& fill = MakeImage(track.Object(), "fill", {0, 0, 0, 0}, engine::Color{0, 0, 255, 255});
    // Leaves the track as the pointer's target where the fill covers it.
    fill.raycastTarget = false;
    auto& slider = track.Object().AddComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.fillRect = fill.Object().GetComponent<engine::RectTransform>();
    std::vector<float> heard;
    slider.onValueChanged.push_back([&](float value) { heard.push_back(value); });

    Tap({150, 110});
    // The tap is 50 along a track of 200, a quarter of the range 0 to 10. The fill takes the same
    // quarter of the width, although it was created with no size.
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    EXPECT_EQ(fill.Object().GetComponent<engine::RectTransform>()->WorldRect(), (engine::Rect{100, 100, 50, 20}));

    Drag({150, 110}, {400, 110});         // past the end: clamped
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    slider.wholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    slider.SetValue(-5);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    // The number of calls made during the drag is left open; the last comes from SetValue(-5).
    EXPECT_EQ(heard.front(), 2.5f);
    EXPECT_EQ(heard.back(), 0);
}
