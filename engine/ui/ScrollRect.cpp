/*
 * Scrolls by changing one number, the content's anchoredPosition.y: 0 shows the top and
 * ScrollRange the bottom. No scroll state is kept here, so dragging and the normalized position
 * stay in step.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

float ScrollRect::ScrollRange() const
{
    const RectTransform* moved = content.Get();
    const auto* view = Object().GetComponent<RectTransform>();
    if (!moved || !view) return 0;
    const float scale = view->ScaleFactor();
    if (scale <= 0) return 0;
    // The rects are in design pixels and offsets in canvas units, hence the division: heights of
    // 1000 and 600 at scale 2 give a range of 200.
    const float overflow = (moved->WorldRect().height - view->WorldRect().height) / scale;
    return std::max(0.0f, overflow);
}

float ScrollRect::VerticalNormalizedPosition() const
{
    const float range = ScrollRange();
    const RectTransform* moved = content.Get();
    if (!moved || range <= 0) return 1;
    // An offset of 50 in a range of 200 reads as 0.75.
    return 1 - std::clamp(moved->anchoredPosition.y / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position)
{
    if (RectTransform* moved = content.Get()) {
        moved->anchoredPosition.y = (1 - std::clamp(position, 0.0f, 1.0f)) * ScrollRange();
    }
}

void ScrollRect::OnDrag(const PointerEvent& event)
{
    RectTransform* moved = content.Get();
    if (!moved) return;
    const float scale = moved->ScaleFactor();
    if (scale <= 0) return;
    // The pointer's y grows downwards, the offset's upwards: dragging up shows what is below.
    moved->anchoredPosition.y = std::clamp(moved->anchoredPosition.y - event.delta.y / scale, 0.0f, ScrollRange());
}

} // namespace engine
