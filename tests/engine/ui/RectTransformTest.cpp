/*
 * Checks how anchors, pivot, offset and size turn into a rect, first against a given parent rect
 * and then through a chain of objects under a scaled canvas. Anchors, pivots and offsets count y
 * upwards from the parent's bottom, while the resulting rects have a top-left origin with y
 * growing downwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

TEST(RectTransformTest, PlacesByAnchorsPivotAndOffsets)
{
    struct Case {
        const char* name;
        engine::Vector2 anchorMin, anchorMax, pivot, position, size;
        engine::Rect expected;
    };
    const engine::Rect parent{100, 200, 400, 300};
    // For the centred point the anchor is at (300, 350), and half the size is taken off to give
    // (250, 325). An offset of +40 in y lowers the rect's y to 285. With stretched anchors the
    // size is added to the parent's, so -20 gives 400 - 20 = 380.
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {110, 220, 100, 50}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 20}, {100, 50}, {390, 430, 100, 50}},
        {"offset moves up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40}, {100, 50}, {280, 285, 100, 50}},
        {"stretch fills", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 260}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {100, 200, 400, 80}},
        {"pivot bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {300, 300, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        auto& transform = world.CreateObject("element").AddComponent<engine::RectTransform>();
        transform.anchorMin = c.anchorMin;
        transform.anchorMax = c.anchorMax;
        transform.pivot = c.pivot;
        transform.anchoredPosition = c.position;
        transform.sizeDelta = c.size;
        // The parent rect is passed in, so the element needs no parent object or canvas here.
        EXPECT_EQ(transform.RectIn(parent, 1), c.expected);
    }
}

TEST(RectTransformTest, WorldRectFollowsTheChainAndTheCanvasScale)
{
    engine::World world;
    engine::SceneObject& root = world.CreateObject("canvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {360, 640};  // half the design size: everything doubles
    engine::SceneObject& panel = world.CreateObject("panel", &root);
    auto& panelRect = panel.AddComponent<engine::RectTransform>();
    panelRect.sizeDelta = {100, 100};
    auto& child = world.CreateObject("child", &panel).AddComponent<engine::RectTransform>();
    child.anchorMin = {0, 0};
    child.anchorMax = {0, 0};
    child.pivot = {0, 0};
    child.sizeDelta = {10, 20};
    child.anchoredPosition = {5, 5};

    // The canvas object's rect is the root rect, whatever its own anchors and size say.
    EXPECT_EQ(root.GetComponent<engine::RectTransform>()->WorldRect(), engine::Canvas::RootRect());
    // Default anchors and pivot centre the panel: 100 doubles to 200, and in a 720x1280 root that
    // leaves (260, 540).
    EXPECT_EQ(panelRect.WorldRect(), (engine::Rect{260, 540, 200, 200}));
    // Offsets scale too. The panel's bottom is at 740, so the child's bottom is at 740 - 10 = 730
    // and its top at 690.
    EXPECT_EQ(child.WorldRect(), (engine::Rect{270, 690, 20, 40}));
}
