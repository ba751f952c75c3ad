/*
 * Works out where a group's children go, in canvas units, and writes the result straight into
 * their RectTransforms. StackChildren takes the list from LaidOutChildren, totals the sizes along
 * the stacking axis, turns childAlignment into a share of the free space, and passes a corner for
 * each child to PlaceChild. The positions take effect when RectTransform::RectIn reads them, so
 * the stacking has to come before the children's rects are computed.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"

namespace engine {

// Overwrites the child's anchors and pivot, so any earlier stretching is lost. With both anchors
// at one point the span is zero and sizeDelta alone is the child's size. The y is negated because
// offsets run upwards: a topLeft of (10, 20) is stored as (10, -20).
void LayoutGroup::PlaceChild(RectTransform& child, Vector2 topLeft)
{
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.pivot = {0, 1};
    child.anchoredPosition = {topLeft.x, -topLeft.y};
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const
{
    std::vector<RectTransform*> children;
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        const SceneObject* child = Object().Child(i);
        // Only the child's own active flag is tested here; a destroyed child that is still listed
        // must not take up room.
        if (!child->IsActiveSelf() || child->IsDestroyed()) continue;
        if (auto* transform = child->GetComponent<RectTransform>()) children.push_back(transform);
    }
    return children;
}

void LayoutGroup::StackChildren(Vector2 area, float spacing, bool horizontal, bool fillCross)
{
    const auto mainOf = [horizontal](Vector2 v) { return horizontal ? v.x : v.y; };
    const auto crossOf = [horizontal](Vector2 v) { return horizontal ? v.y : v.x; };
    const std::vector<RectTransform*> children = LaidOutChildren();
    const Vector2 inner{area.x - padding.left - padding.right, area.y - padding.top - padding.bottom};
    float total = 0;
    for (const RectTransform* child : children) total += mainOf(child->sizeDelta);
    // The empty case is needed because size() - 1 is unsigned and would wrap to a huge gap count.
    total += spacing * static_cast<float>(children.empty() ? 0 : children.size() - 1);
    const float mainShare = horizontal ? HorizontalShare(childAlignment) : VerticalShare(childAlignment);
    const float crossShare = horizontal ? VerticalShare(childAlignment) : HorizontalShare(childAlignment);
    // Three children of 100 with spacing 10 total 320; centred in 400 they start at 40. In 300 the
    // start is -10, so the overflow is split between both ends.
    float cursor = (mainOf(inner) - total) * mainShare;
    for (RectTransform* child : children) {
        // The cross size is set before the offset is computed, so a filled child gets a cross
        // offset of 0 whatever the alignment.
        if (fillCross) (horizontal ? child->sizeDelta.y : child->sizeDelta.x) = crossOf(inner);
        const float cross = (crossOf(inner) - crossOf(child->sizeDelta)) * crossShare;
        PlaceChild(*child, horizontal ? Vector2{padding.left + cursor, padding.top + cross}
                                      : Vector2{padding.left + cross, padding.top + cursor});
        cursor += mainOf(child->sizeDelta) + spacing;
    }
}

float LayoutGroup::HorizontalShare(ChildAlignment alignment)
{
    switch (alignment) {
    case ChildAlignment::UpperLeft:
    case ChildAlignment::MiddleLeft:
    case ChildAlignment::LowerLeft: return 0.0f;
    case ChildAlignment::UpperCenter:
    case ChildAlignment::MiddleCenter:
    case ChildAlignment::LowerCenter: return 0.5f;
    default: return 1.0f;
    }
}

float LayoutGroup::VerticalShare(ChildAlignment alignment)
{
    switch (alignment) {
    case ChildAlignment::UpperLeft:
    case ChildAlignment::UpperCenter:
    case ChildAlignment::UpperRight: return 0.0f;
    case ChildAlignment::MiddleLeft:
    case ChildAlignment::MiddleCenter:
    case ChildAlignment::MiddleRight: return 0.5f;
    default: return 1.0f;
    }
}

} // namespace engine
