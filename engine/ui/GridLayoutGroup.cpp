/*
 * Gives the children equal cells and places them row by row, in canvas units obtained by dividing
 * the scale out of the rect. The column count is settled first, since the rows, the space used and
 * the alignment offset all follow from it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void GridLayoutGroup::ArrangeChildren(Rect rect, float scale)
{
    if (scale <= 0) return;
    const std::vector<RectTransform*> children = LaidOutChildren();
    if (children.empty()) return;
    const Vector2 inner{rect.width / scale - padding.left - padding.right,
                        rect.height / scale - padding.top - padding.bottom};
    int columns = fixedColumnCount;
    if (columns <= 0) {
        const float step = cellSize.x + spacing.x;
        // Each column but the last carries a spacing, so one more spacing is added to the width
        // before dividing: width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
        columns = step > 0 ? static_cast<int>(std::floor((inner.x + spacing.x) / step)) : 1;
    }
    // Capping at the child count lets a part-filled single row be aligned by the columns it really
    // uses.
    columns = std::clamp(columns, 1, static_cast<int>(children.size()));
    // Rounds up, so 7 children in 3 columns take 3 rows.
    const int rows = (static_cast<int>(children.size()) + columns - 1) / columns;
    const Vector2 used{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                       static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const Vector2 start{padding.left + (inner.x - used.x) * HorizontalShare(childAlignment),
                        padding.top + (inner.y - used.y) * VerticalShare(childAlignment)};
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        children[i]->sizeDelta = cellSize;
        PlaceChild(*children[i], {start.x + static_cast<float>(column) * (cellSize.x + spacing.x),
                                  start.y + static_cast<float>(row) * (cellSize.y + spacing.y)});
    }
}

} // namespace engine
