#pragma once
// A pressable UI element: while interactable, a click over it calls every onClick handler, and
// its target graphic takes the colour of its state (normal, pressed, disabled) every frame. Needs a raycast-target graphic on its
// object or below it. The object owns it.

#include "engine/core/Delegate.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerReceivers.h"

#include <vector>

namespace engine {

class Button : public Component, public PointerDownReceiver, public PointerUpReceiver, public PointerClickReceiver {
public:
    bool interactable = true;
    ComponentHandle<Graphic> targetGraphic;   // tinted; the object's own graphic when empty
    Color normalColor = Color::White();
    Color pressedColor{200, 200, 200, 255};
    Color disabledColor{200, 200, 200, 128};
    std::vector<Delegate<>> onClick;

    // Its own flag and every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return isPressed; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Start() override { ApplyTint(); }
    void LateUpdate() override { ApplyTint(); }

private:
    void ApplyTint();

    bool isPressed = false;
};

} // namespace engine
