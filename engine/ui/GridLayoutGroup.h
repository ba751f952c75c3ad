#pragma once
// Places its object's children in a grid of equal cells, row by row, with spacing and padding;
// the column count is fixed or as many as fit the width.

#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};           // canvas units
    Vector2 spacing;                      // canvas units between cells
    int fixedColumnCount = 0;             // 0: as many columns as fit (at least one)

    void ArrangeChildren(Rect rect, float scale) override;
};

} // namespace engine
