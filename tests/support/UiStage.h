#pragma once
// A fixture for UI tests: the offscreen drawing world of DrawSceneTest plus helpers that make
// canvases and plain-colour boxes placed by their top-left corner in design pixels. Header-only.

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/DrawSceneTest.h"

#include <string>

namespace testing_support {

class UiStage : public DrawSceneTest {
protected:
    engine::Canvas& MakeCanvas(const std::string& name, int layer = 0, int order = 0)
    {
        engine::SceneObject& object = world.CreateObject(name);
        object.AddComponent<engine::RectTransform>().Stretch();
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortingLayer = layer;
        canvas.sortingOrder = order;
        return canvas;
    }

    // A child whose rect is (x, y, width, height) in the parent's rect, y down from its top.
    engine::SceneObject& MakeBox(engine::SceneObject& parent, const std::string& name, engine::Rect at)
    {
        engine::SceneObject& object = world.CreateObject(name, &parent);
        auto& transform = object.AddComponent<engine::RectTransform>();
        transform.anchorMin = {0, 1};
        transform.anchorMax = {0, 1};
        transform.pivot = {0, 1};
        transform.anchoredPosition = {at.x, -at.y};
        transform.sizeDelta = {at.width, at.height};
        return object;
    }

    engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name, engine::Rect at, engine::Color color)
    {
        auto& image = MakeBox(parent, name, at).AddComponent<engine::Image>();
        image.color = color;
        return image;
    }
};

} // namespace testing_support
