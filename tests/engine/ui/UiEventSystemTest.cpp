/*
 * Checks which graphic a point hits and how presses, clicks and drags are delivered from there.
 * Raycast answers straight from the current objects, whereas injected pointer input is handled
 * when Frame runs. A hit graphic need not handle the event itself, since it goes up to the nearest
 * receiver above. DragProbe logs the calls it gets, which makes their order testable.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerReceivers.h"
#include "tests/support/UiInputStage.h"

#include <gtest/gtest.h>

class UiEventSystemTest : public testing_support::UiInputStage {};

TEST_F(UiEventSystemTest, RaycastFindsTheTopmostTarget)
{
    // The last argument orders the canvases: 1 lies above 0, whatever the nesting inside each.
    engine::Canvas& low = MakeCanvas("low", 0, 0);
    engine::Image& back = MakeImage(low.Object(), "back", {0, 0, 400, 400}, engine::Color::White());
    engine::Image& front = MakeImage(back.Object(), "front", {100, 100, 100, 100}, engine::Color::White());
    engine::Image& deaf = MakeImage(back.Object(), "deaf", {250, 250, 100, 100}, engine::Color::White());
    deaf.raycastTarget = false;
    engine::Canvas& high = MakeCanvas("high", 0, 1);
    engine::Image& popup = MakeImage(high.Object(), "popup", {300, 0, 200, 200}, engine::Color::White());
    engine::Image& ghost = MakeImage(high.Object(), "ghost", {0, 300, 100, 100}, engine::Color::White());
    ghost.Object().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;

    struct Case {
        engine::Vector2 point;
        engine::Graphic* expected;
    };
    // Every point but the last lies in at least one image, and several lie in two. Those on deaf
    // and ghost show that a graphic that is passed over does not hide the one beneath.
    const Case cases[] = {
        {{50, 50}, &back},
        {{150, 150}, &front},      // a child over its parent
        {{300, 300}, &back},       // not a raycast target: falls through
        {{350, 100}, &popup},      // the higher canvas wins
        {{450, 100}, &popup},
        {{50, 350}, &back},        // a group that does not block raycasts
        {{600, 600}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(events.Raycast(c.point), c.expected);
    }

    input.InjectPointerMove({150, 150});
    Frame();
    EXPECT_TRUE(events.IsPointerOverUI());
    input.InjectPointerMove({600, 600});
    Frame();
    EXPECT_FALSE(events.IsPointerOverUI());
}

TEST_F(UiEventSystemTest, MaskedChildrenCatchOnlyInsideTheMask)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& window = MakeImage(canvas.Object(), "window", {100, 100, 100, 100}, engine::Color::White());
    window.Object().AddComponent<engine::Mask>();
    engine::Image& content = MakeImage(window.Object(), "content", {0, 0, 300, 300}, engine::Color::White());
    EXPECT_EQ(events.Raycast({150, 150}), &content);
    // The point is inside the content, which reaches to 400, but outside the window, which ends at
    // 200. The mask limits hits as well as drawing.
    EXPECT_EQ(events.Raycast({250, 250}), nullptr);
}

TEST_F(UiEventSystemTest, ButtonClicksOnlyWhenPressAndReleaseMeetOnIt)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& image = MakeImage(canvas.Object(), "button", {100, 100, 200, 80}, engine::Color::White());
    auto& button = image.Object().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.push_back([&] { ++clicks; });
    Frame();

    Tap({150, 120});
    EXPECT_EQ(clicks, 1);

    input.InjectPointerDown({150, 120});
    Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.color, button.pressedColor);
    // Move and release are handled in one frame, and the release is judged by where the pointer is
    // then, not by where the press began.
    input.InjectPointerMove({500, 500});
    input.InjectPointerUp({500, 500});
    Frame();
    EXPECT_EQ(clicks, 1);                 // released elsewhere: no click
    EXPECT_FALSE(button.IsPressed());

    Tap({10, 10});
    EXPECT_EQ(clicks, 1);

    // A group on the button's own object is enough to disable it, and the colour changes along
    // with the behaviour.
    button.Object().AddComponent<engine::CanvasGroup>().interactable = false;
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.color, button.disabledColor);
}

TEST_F(UiEventSystemTest, ClickBubblesToTheNearestReceiverAbove)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& image = MakeImage(canvas.Object(), "button", {100, 100, 200, 80}, engine::Color::White());
    auto& button = image.Object().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.push_back([&] { ++clicks; });
    engine::Image& icon = MakeImage(image.Object(), "icon", {10, 10, 30, 30}, engine::Color::White());
    (void)icon;
    // The icon covers 110 to 140 on both axes, so it takes the hit. It has no receiver of its own,
    // and the click goes up to the button.
    Tap({115, 115});
    EXPECT_EQ(clicks, 1);
}

namespace {
// Takes both drags and clicks, so a drag that also counted as a click would show up in the log.
// The deltas are summed to show how much movement was reported.
struct DragProbe : engine::Component, engine::DragReceiver, engine::PointerClickReceiver {
    std::vector<std::string> calls;
    engine::Vector2 dragged;
    void OnBeginDrag(const engine::PointerEvent&) override { calls.emplace_back("begin"); }
    void OnDrag(const engine::PointerEvent& event) override
    {
        calls.emplace_back("drag");
        dragged += event.delta;
    }
    void OnEndDrag(const engine::PointerEvent&) override { calls.emplace_back("end"); }
    void OnPointerClick(const engine::PointerEvent&) override { calls.emplace_back("click"); }
};
} // namespace

TEST_F(UiEventSystemTest, MovesPastTheThresholdDragInsteadOfClicking)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& area = MakeImage(canvas.Object(), "area", {0, 0, 400, 400}, engine::Color::White());
    auto& probe = area.Object().AddComponent<DragProbe>();
    input.InjectPointerDown({100, 100});
    Frame();
    // Movement of 3 makes no call and is not made up later: the first drag reports 130 - 103 = 27,
    // not 30.
    input.InjectPointerMove({103, 100});  // under the threshold
    Frame();
    input.InjectPointerMove({130, 100});
    Frame();
    // Handled in one frame, yet the last move of 60 is still reported as a drag before the end.
    input.InjectPointerMove({130, 160});
    input.InjectPointerUp({130, 160});
    Frame();
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(probe.dragged, (engine::Vector2{27, 60}));
}

TEST_F(UiEventSystemTest, ATapOnAButtonThatClosesItsPanelStillCountsAsOnTheInterface)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::Image& panel = MakeImage(canvas.Object(), "panel", {100, 100, 400, 300}, engine::Color::White());
    engine::Image& image = MakeImage(panel.Object(), "play", {100, 200, 200, 80}, engine::Color::White());
    auto& button = image.Object().AddComponent<engine::Button>();
    // The panel goes inactive during the click, so a raycast afterwards finds nothing at that
    // point.
    button.onClick.push_back([&] { panel.Object().SetActive(false); });
    Frame();

    Tap({250, 330});
    EXPECT_FALSE(panel.Object().IsActiveSelf());
    EXPECT_FALSE(events.IsPointerOverUI());   // the panel has gone...
    // Remembers where the press began, so code that runs after the click can still tell that the
    // tap belonged to the interface. The next press replaces the answer.
    EXPECT_TRUE(events.PressBeganOverUI());   // ...but the tap was the button's
    Tap({600, 1000});
    EXPECT_FALSE(events.PressBeganOverUI());
}
