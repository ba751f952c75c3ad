/*
 * Maps a pointer position to a value and the value back to the look of the slider. Presses and
 * drags go through SetFromPointer to SetValue, which stores the value, moves the fill and handle,
 * and then tells the handlers.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float newValue, bool notify)
{
    // std::clamp needs its bounds in order, so sorting them lets a slider run from a high minValue
    // to a low maxValue.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float clamped = std::clamp(newValue, low, high);
    if (wholeNumbers) clamped = std::round(clamped);
    if (clamped == value) return;
    value = clamped;
    UpdateVisuals();
    if (!notify) return;
    // Iterates over a copy, so a handler may add or remove handlers during the calls.
    const std::vector<Delegate<float>> handlers = onValueChanged;
    for (const Delegate<float>& handler : handlers) handler(value);
}

float Slider::NormalizedValue() const
{
    // Avoids dividing by zero. A reversed range still works: 10 to 0 with value 5 gives -5 / -10 =
    // 0.5.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(Object()); }

void Slider::OnPointerDown(const PointerEvent& event) { SetFromPointer(event.position); }
void Slider::OnBeginDrag(const PointerEvent& event) { SetFromPointer(event.position); }
void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event.position); }

void Slider::SetFromPointer(Vector2 position)
{
    if (!IsInteractable()) return;
    const auto* track = Object().GetComponent<RectTransform>();
    if (!track) return;
    const Rect rect = track->WorldRect();
    if (rect.width <= 0) return;
    // On a track at x = 100 and 200 wide, a pointer at 150 gives 0.25; with a range of 0 to 8 the
    // value is 2. Positions beyond the ends give the end values.
    const float share = std::clamp((position.x - rect.x) / rect.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * share);
}

void Slider::UpdateVisuals()
{
    const float share = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {share, 1};
        fill->anchoredPosition = {};
        fill->sizeDelta = {};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {share, 0};
        handle->anchorMax = {share, 1};
        handle->anchoredPosition = {};
        // Only y is cleared: with both x anchors together, sizeDelta.x is the handle's width.
        handle->sizeDelta.y = 0;
    }
}

} // namespace engine
