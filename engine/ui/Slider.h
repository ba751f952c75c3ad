#pragma once
// A horizontal UI slider, left to right: pressing or dragging on it sets the value from the
// pointer, the fill rect grows to match, and every onValueChanged handler hears a change. The
// object owns it; its rect is the track.

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

class Slider : public Component, public PointerDownReceiver, public DragReceiver {
public:
    bool interactable = true;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    ComponentHandle<RectTransform> fillRect;    // stretched from the left to the value
    ComponentHandle<RectTransform> handleRect;  // anchored at the value
    std::vector<Delegate<float>> onValueChanged;

    float Value() const { return value; }
    // Clamped to the range (and rounded with wholeNumbers); handlers hear only a change.
    void SetValue(float newValue, bool notify = true);
    // 0..1 along the range; 0 when the range is empty.
    float NormalizedValue() const;
    bool IsInteractable() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& /*event*/) override {}

protected:
    void Start() override { UpdateVisuals(); }

private:
    void SetFromPointer(Vector2 position);
    void UpdateVisuals();

    float value = 0;
};

} // namespace engine
