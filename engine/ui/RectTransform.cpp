/*
 * Turns anchors, pivot and offsets into a rect in design pixels. WorldRect climbs the parents
 * first, then applies RectIn on the way back down, with the scale that ScaleFactor finds on the
 * canvas. Nothing is cached, so a changed field shows in the next call, and the cost of a call
 * grows with the depth of the tree.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// With the default fields, scale 1 and a parent of 200 by 100 at the origin, both anchor corners
// are (100, 50), the span is 0 and the size 100 by 100, which gives the rect {50, 0, 100, 100}.
Rect RectTransform::RectIn(Rect parent, float scale) const
{
    // Worked out with y up from the parent's bottom edge, then turned back to y down.
    const float parentBottom = parent.y + parent.height;
    const Vector2 minCorner{parent.x + anchorMin.x * parent.width, parentBottom - anchorMin.y * parent.height};
    const Vector2 maxCorner{parent.x + anchorMax.x * parent.width, parentBottom - anchorMax.y * parent.height};
    const Vector2 span{maxCorner.x - minCorner.x, minCorner.y - maxCorner.y};
    const Vector2 size = span + sizeDelta * scale;
    const Vector2 anchorPoint{minCorner.x + (maxCorner.x - minCorner.x) * pivot.x,
                              minCorner.y + (maxCorner.y - minCorner.y) * pivot.y};
    // A positive offset moves the element up, so y is subtracted in this y-down space.
    const Vector2 pivotPoint{anchorPoint.x + anchoredPosition.x * scale, anchorPoint.y - anchoredPosition.y * scale};
    const float left = pivotPoint.x - pivot.x * size.x;
    const float bottom = pivotPoint.y + pivot.y * size.y;
    return {left, bottom - size.y, size.x, size.y};
}

Rect RectTransform::WorldRect() const
{
    // Ends the climb: a canvas object ignores its own anchors and offsets.
    if (Object().GetComponent<Canvas>()) return Canvas::RootRect();
    const SceneObject* parent = Object().Parent();
    Rect parentRect = Canvas::RootRect();
    if (parent) {
        // Only the direct parent is asked. If it has no RectTransform, the root rect is used, even
        // when an object further up has one.
        if (const auto* parentTransform = parent->GetComponent<RectTransform>()) parentRect = parentTransform->WorldRect();
    }
    return RectIn(parentRect, ScaleFactor());
}

float RectTransform::ScaleFactor() const
{
    const Canvas* canvas = Object().GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

// The pivot can stay as it is, since with no offset and no extra size it cancels out of RectIn.
void RectTransform::Stretch()
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

} // namespace engine
