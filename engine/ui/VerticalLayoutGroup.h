#pragma once
// Stacks its object's children top to bottom with spacing and padding, keeping each child's
// own height; their widths too unless childControlWidth is set.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;                    // canvas units between neighbours
    bool childControlWidth = false;       // children take the width inside the padding

    void ArrangeChildren(Rect rect, float scale) override;
};

} // namespace engine
