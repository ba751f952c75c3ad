#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(Object()); }

void Button::OnPointerDown(const PointerEvent& /*event*/)
{
    isPressed = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent& /*event*/)
{
    isPressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent& /*event*/)
{
    if (!IsInteractable()) return;
    // A handler may add or remove handlers, or destroy the button: call a copy.
    const std::vector<Delegate<>> handlers = onClick;
    for (const Delegate<>& handler : handlers) handler();
}

void Button::ApplyTint()
{
    Graphic* graphic = targetGraphic ? targetGraphic.Get() : Object().GetComponent<Graphic>();
    if (!graphic) return;
    graphic->color = !IsInteractable() ? disabledColor : isPressed ? pressedColor : normalColor;
}

} // namespace engine
