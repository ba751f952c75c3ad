/*
 * Converts the rect to canvas units and leaves the stacking to StackChildren.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

void HorizontalLayoutGroup::ArrangeChildren(Rect rect, float scale)
{
    if (scale > 0) StackChildren({rect.width / scale, rect.height / scale}, spacing, true, childControlHeight);
}

} // namespace engine
