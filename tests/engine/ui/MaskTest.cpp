#include "engine/ui/Mask.h"

#include "tests/support/UiStage.h"

#include <gtest/gtest.h>

class MaskTest : public testing_support::UiStage {};

TEST_F(MaskTest, ClipsChildrenToItsRectAndNestsByIntersection)
{
    constexpr engine::Color Red{255, 0, 0, 255};
    constexpr engine::Color Green{0, 255, 0, 255};
    constexpr engine::Color Blue{0, 0, 255, 255};
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& window = MakeImage(canvas.Object(), "window", {100, 100, 200, 200}, Red);
    window.Object().AddComponent<engine::Mask>();
    engine::Image& content = MakeImage(window.Object(), "content", {-50, -50, 400, 100}, Green);
    engine::Image& inner = MakeImage(window.Object(), "inner", {150, 150, 100, 100}, Red);
    inner.Object().AddComponent<engine::Mask>().showMaskGraphic = false;
    MakeImage(inner.Object(), "deep", {-100, -100, 300, 300}, Blue);
    MakeImage(canvas.Object(), "after", {400, 400, 50, 50}, Green);
    (void)content;
    Frame();

    struct Probe {
        int x, y;
        engine::Color expected;
    };
    const Probe probes[] = {
        {120, 120, Green},        // content inside the window
        {80, 120, Background},    // content outside the window is cut
        {320, 120, Background},
        {260, 260, Blue},         // inside both masks
        {240, 240, Red},          // inside the window only: the deep child is cut by the inner mask
        {310, 310, Background},   // outside both
        {420, 420, Green},        // the clip ends with the masked subtree
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.x << "," << probe.y);
        EXPECT_EQ(Pixel(probe.x, probe.y), probe.expected);
    }
}
