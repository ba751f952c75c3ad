#pragma once
// Where a UI element sits: anchors and pivot as fractions of the parent's rect, (0, 0) its
// bottom-left and (1, 1) its top-right, with offsets in canvas units (y up). The object owns it.

#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;             // canvas units from the anchor point to the pivot, y up
    Vector2 sizeDelta{100, 100};          // canvas units added to the anchors' span

    // This element's rect in design pixels (top-left, y down) inside a parent rect given in
    // design pixels, with `scale` design pixels per canvas unit. A pure computation.
    Rect RectIn(Rect parent, float scale) const;
    // The rect in design pixels, computed up the parent chain; an object holding a Canvas
    // covers the whole design area.
    Rect WorldRect() const;
    // Design pixels per canvas unit of the canvas above (1 without one).
    float ScaleFactor() const;

    // Makes the element a fixed size at a point of its parent (anchors together).
    void SetAnchors(Vector2 minimum, Vector2 maximum) { anchorMin = minimum; anchorMax = maximum; }
    // Fills the parent exactly.
    void Stretch();
};

} // namespace engine
