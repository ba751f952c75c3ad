#pragma once
// The base of the components that place their object's children (vertical, horizontal, grid):
// the canvas calls ArrangeChildren while laying out, before the children's rects are worked
// out. Inactive children and children without a RectTransform are skipped.

#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class RectTransform;

// Which part of the group's content area the children gather in.
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                            LowerLeft, LowerCenter, LowerRight };

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // `rect` is the group's own rect in design pixels, `scale` design pixels per canvas unit.
    virtual void ArrangeChildren(Rect rect, float scale) = 0;

    // Pins a child's top-left corner at `topLeft` (canvas units from the group's top-left, y down).
    static void PlaceChild(RectTransform& child, Vector2 topLeft);

protected:
    // The children it places, in sibling order.
    std::vector<RectTransform*> LaidOutChildren() const;
    // Stacks the children along x (horizontal) or y, in an area given in canvas units; with
    // fillCross each child takes the cross size inside the padding.
    void StackChildren(Vector2 area, float spacing, bool horizontal, bool fillCross);
    // 0, 0.5 or 1: how far along the free space the alignment puts the content.
    static float HorizontalShare(ChildAlignment alignment);
    static float VerticalShare(ChildAlignment alignment);
};

} // namespace engine
