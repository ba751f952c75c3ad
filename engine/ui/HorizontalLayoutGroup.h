#pragma once
// Lines its object's children up left to right with spacing and padding, keeping each child's
// own width; their heights too unless childControlHeight is set.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;                    // canvas units between neighbours
    bool childControlHeight = false;      // children take the height inside the padding

    void ArrangeChildren(Rect rect, float scale) override;
};

} // namespace engine
