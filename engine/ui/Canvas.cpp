/*
 * Flattens a UI subtree into a list of graphics with screen rects, clips and opacity, then draws
 * that list. Walk goes down from the canvas object and passes its state by value, so what one
 * child changes doesn't reach its siblings. Layout groups arrange their children before the walk
 * enters them, because each child's rect is read from its transform at that point. Draw collects
 * afresh on each call and then runs through the list in order.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Layout runs in unscaled canvas space; the local scales of the objects above (each about its
// own pivot) map it onto the screen as `screen = offset + factor * layout`.
struct WalkState {
    Rect rect;
    std::optional<Rect> clip;
    float alpha = 1;
    bool blocksRaycasts = true;
    Vector2 offset;
    Vector2 factor{1, 1};
};

Rect OnScreen(const WalkState& state, Rect layout)
{
    // A negative factor mirrors the rect and swaps its edges: offset 100 and factor -1 turn x 10,
    // width 20 into edges 90 and 70, returned as x 70, width 20.
    const float left = state.offset.x + state.factor.x * layout.x;
    const float right = state.offset.x + state.factor.x * (layout.x + layout.width);
    const float top = state.offset.y + state.factor.y * layout.y;
    const float bottom = state.offset.y + state.factor.y * (layout.y + layout.height);
    return {std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)};
}

// Adds the object's local scale about its pivot (y down in layout space).
void ApplyLocalScale(WalkState& state, Vector2 scale, Vector2 pivot)
{
    if (scale.x == 1 && scale.y == 1) return;
    const Vector2 pivotPoint{state.rect.x + pivot.x * state.rect.width, state.rect.y + (1 - pivot.y) * state.rect.height};
    // The offset must be updated while factor still holds the old value. The pivot point keeps its
    // place on screen: with offset 0, factor 1, pivot at 50 and scale 2, the offset becomes -50
    // and the factor 2, so 50 still maps to 50 while 60 maps to 70.
    state.offset = {state.offset.x + state.factor.x * pivotPoint.x * (1 - scale.x),
                    state.offset.y + state.factor.y * pivotPoint.y * (1 - scale.y)};
    state.factor = {state.factor.x * scale.x, state.factor.y * scale.y};
}

std::optional<Rect> Intersect(const std::optional<Rect>& clip, Rect rect)
{
    // No clip means unlimited, so rects that don't overlap must yield a zero-sized clip and not an
    // empty optional.
    if (!clip) return rect;
    const float left = std::max(clip->x, rect.x);
    const float top = std::max(clip->y, rect.y);
    const float right = std::min(clip->x + clip->width, rect.x + rect.width);
    const float bottom = std::min(clip->y + clip->height, rect.y + rect.height);
    return Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

void Walk(const SceneObject& object, WalkState state, float scale, bool isRoot, std::vector<UiElement>& out)
{
    // The root holds the Canvas being walked, so the nested-canvas test would end the walk at
    // once; it also keeps the rect it was given.
    if (!isRoot) {
        // A canvas further down sorts and draws on its own.
        if (const auto* nested = object.GetComponent<Canvas>(); nested && nested->IsEnabled()) return;
        if (const auto* transform = object.GetComponent<RectTransform>()) {
            // An object without a RectTransform passes its parent's rect on unchanged, and its
            // local scale is ignored.
            state.rect = transform->RectIn(state.rect, scale);
            ApplyLocalScale(state, object.LocalScale(), transform->pivot);
        }
    }
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
        if (!group.IsEnabled()) return;
        // Groups on one object combine with each other and with those above: alphas 0.5 and 0.5
        // give 0.25. This runs before the graphics are listed, so a group also affects its own
        // object.
        state.alpha *= group.alpha;
        state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
    });
    const Mask* mask = object.GetComponent<Mask>();
    const bool masks = mask && mask->IsEnabled();
    const Rect screenRect = OnScreen(state, state.rect);
    const float sizeFactor = std::min(std::abs(state.factor.x), std::abs(state.factor.y));
    object.ForEachComponent<Graphic>([&](Graphic& graphic) {
        if (!graphic.IsEnabled() || (masks && !mask->showMaskGraphic)) return;
        out.push_back({&graphic, screenRect, state.clip, state.alpha, state.blocksRaycasts, sizeFactor});
    });
    // Narrowed after the object's own graphics are listed, so a mask clips its descendants but not
    // itself.
    if (masks) state.clip = Intersect(state.clip, screenRect);
    if (LayoutGroup* layout = object.GetComponent<LayoutGroup>(); layout && layout->IsEnabled()) {
        layout->ArrangeChildren(state.rect, scale);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject* child = object.Child(i);
        if (child->IsActiveInHierarchy() && !child->IsDestroyed()) Walk(*child, state, scale, false, out);
    }
}

} // namespace

float Canvas::ScaleFactor() const
{
    const auto* scaler = Object().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->IsEnabled()) return 1.0f;
    return scaler->FactorFor({static_cast<float>(Renderer::DesignWidth), static_cast<float>(Renderer::DesignHeight)});
}

void Canvas::CollectElements(std::vector<UiElement>& out) const
{
    out.clear();
    Walk(Object(), {.rect = RootRect()}, ScaleFactor(), true, out);
}

void Canvas::Draw(const DrawContext& context)
{
    CollectElements(elements);
    const float scale = ScaleFactor();
    std::optional<Rect> currentClip;
    for (const UiElement& element : elements) {
        if (element.alpha <= 0 || element.sizeFactor <= 0) continue;
        // The clip is sent to the renderer just when it differs from the previous element's, which
        // spares calls for runs of graphics under the same mask.
        if (element.clip != currentClip) {
            context.renderer.SetClip(element.clip);
            currentClip = element.clip;
        }
        if (element.clip && (element.clip->width <= 0 || element.clip->height <= 0)) continue;
        // Local scaling is folded into the scale too, so sizes a graphic derives from it, such as
        // sliced borders, follow the scaled rect.
        element.graphic->DrawGraphic(context.renderer, {element.rect, element.alpha, scale * element.sizeFactor});
    }
    // Removes the last clip so that it doesn't carry over to whatever is drawn next.
    if (currentClip) context.renderer.SetClip(std::nullopt);
}

} // namespace engine
