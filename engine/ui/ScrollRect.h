#pragma once
// A vertically scrolling UI view: dragging moves its content up and down, clamped so the
// content never leaves a gap at the top or the bottom of the view. Put a Mask beside it to clip.
// The content should hang from the view's top (pivot and anchors at y = 1). The object owns it.

#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public DragReceiver {
public:
    ComponentHandle<RectTransform> content;

    // Canvas units the content can move: its height beyond the view's (0 when it fits).
    float ScrollRange() const;
    // 1 at the top, 0 at the bottom (1 when nothing scrolls).
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    void OnBeginDrag(const PointerEvent& /*event*/) override {}
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& /*event*/) override {}
};

} // namespace engine
