/*
 * Converts the rect to canvas units before stacking; a scale of zero or less arranges nothing.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void VerticalLayoutGroup::ArrangeChildren(Rect rect, float scale)
{
    if (scale > 0) StackChildren({rect.width / scale, rect.height / scale}, spacing, false, childControlWidth);
}

} // namespace engine
