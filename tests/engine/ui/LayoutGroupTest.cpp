/*
 * Checks where the vertical, horizontal and grid layout groups put their children, as exact world
 * rects. Each test builds a 300x200 group at (100, 100), fills it through Children, runs Frame so
 * that the layout is applied, and compares the result of Rects with hand-computed values. Changing
 * a layout setting and running another Frame lays out the same children again.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/UiStage.h"

#include <gtest/gtest.h>

#include <vector>

class LayoutGroupTest : public testing_support::UiStage {
protected:
    // A 300x200 group at (100, 100) with children of the given sizes.
    std::vector<engine::RectTransform*> Children(engine::SceneObject& group, const std::vector<engine::Vector2>& sizes)
    {
        std::vector<engine::RectTransform*> children;
        for (const engine::Vector2 size : sizes) {
            // Children start at the group's corner with their own size, so the offsets expected
            // later come from the layout.
            auto* child = MakeBox(group, "child", {0, 0, size.x, size.y}).GetComponent<engine::RectTransform>();
            children.push_back(child);
        }
        return children;
    }

    // Keeps the order of the input, so expected lists are written in the order the children were
    // created.
    static std::vector<engine::Rect> Rects(const std::vector<engine::RectTransform*>& children)
    {
        std::vector<engine::Rect> rects;
        for (const auto* child : children) rects.push_back(child->WorldRect());
        return rects;
    }
};

TEST_F(LayoutGroupTest, VerticalStacksWithPaddingSpacingAndAlignment)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::SceneObject& group = MakeBox(canvas.Object(), "list", {100, 100, 300, 200});
    auto& layout = group.AddComponent<engine::VerticalLayoutGroup>();
    layout.padding = {.left = 10, .right = 10, .top = 5, .bottom = 5};
    layout.spacing = 4;
    auto children = Children(group, {{100, 20}, {50, 30}});
    auto& hidden = MakeBox(group, "hidden", {0, 0, 10, 10});
    // An inactive child takes neither height nor spacing. If it counted, the stack would be 14
    // taller and LowerRight would start at 227, not 241.
    hidden.SetActive(false);

    struct Case {
        engine::ChildAlignment alignment;
        std::vector<engine::Rect> expected;
    };
    // Padding leaves x 110 to 390 and y 105 to 295, and the stack is 20 + 4 + 30 = 54 high.
    // LowerRight therefore starts at 295 - 54 = 241, and MiddleCenter at 105 + (190 - 54) / 2 =
    // 173. Horizontally each child is aligned by its own width: (280 - 50) / 2 puts the narrow one
    // at 225.
    const Case cases[] = {
        {engine::ChildAlignment::UpperLeft, {{110, 105, 100, 20}, {110, 129, 50, 30}}},
        {engine::ChildAlignment::UpperCenter, {{200, 105, 100, 20}, {225, 129, 50, 30}}},
        {engine::ChildAlignment::LowerRight, {{290, 241, 100, 20}, {340, 265, 50, 30}}},
        {engine::ChildAlignment::MiddleCenter, {{200, 173, 100, 20}, {225, 197, 50, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        layout.childAlignment = c.alignment;
        Frame();
        EXPECT_EQ(Rects(children), c.expected);
    }
    layout.childAlignment = engine::ChildAlignment::UpperLeft;
    // Controlled width stretches both children to 300 - 10 - 10 = 280, while their heights stay as
    // they were.
    layout.childControlWidth = true;
    Frame();
    EXPECT_EQ(Rects(children), (std::vector<engine::Rect>{{110, 105, 280, 20}, {110, 129, 280, 30}}));
}

TEST_F(LayoutGroupTest, HorizontalLinesUpLeftToRight)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::SceneObject& group = MakeBox(canvas.Object(), "row", {100, 100, 300, 200});
    auto& layout = group.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 10;
    layout.childAlignment = engine::ChildAlignment::MiddleLeft;
    auto children = Children(group, {{40, 20}, {60, 100}});
    Frame();
    // The second child starts at 100 + 40 + 10 = 150. Each is centred vertically on its own
    // height: 100 + (200 - 20) / 2 = 190 and 100 + (200 - 100) / 2 = 150.
    EXPECT_EQ(Rects(children), (std::vector<engine::Rect>{{100, 190, 40, 20}, {150, 150, 60, 100}}));
}

TEST_F(LayoutGroupTest, GridFillsRowsByFixedOrFittingColumns)
{
    engine::Canvas& canvas = MakeCanvas("ui");
    engine::SceneObject& group = MakeBox(canvas.Object(), "grid", {100, 100, 300, 200});
    auto& layout = group.AddComponent<engine::GridLayoutGroup>();
    // The cell size replaces the children's own 1x1.
    layout.cellSize = {80, 40};
    layout.spacing = {10, 5};
    auto children = Children(group, {{1, 1}, {1, 1}, {1, 1}, {1, 1}});
    Frame();  // 300 wide fits three 80-wide cells with 10 between
    // Three cells take 260 of the 300 and a fourth would need 350, so it wraps to y = 100 + 40 +
    // 5.
    EXPECT_EQ(Rects(children), (std::vector<engine::Rect>{{100, 100, 80, 40}, {190, 100, 80, 40}, {280, 100, 80, 40},
                                                          {100, 145, 80, 40}}));
    // A fixed count overrides the fitting one. Two columns are 170 wide, which leaves 130 free,
    // and centring shifts the block by 65.
    layout.fixedColumnCount = 2;
    layout.childAlignment = engine::ChildAlignment::UpperCenter;
    Frame();
    EXPECT_EQ(Rects(children), (std::vector<engine::Rect>{{165, 100, 80, 40}, {255, 100, 80, 40}, {165, 145, 80, 40},
                                                          {255, 145, 80, 40}}));
}
