/*
 * Funnels clicks and code changes through SetIsOn, which stores the state before the checkmark and
 * handlers see it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void Toggle::SetIsOn(bool value, bool notify)
{
    if (value == isOn) return;
    isOn = value;
    ShowCheckmark();
    if (!notify) return;
    // Iterates over a copy, so a handler may add or remove handlers without invalidating the loop.
    const std::vector<Delegate<bool>> handlers = onValueChanged;
    for (const Delegate<bool>& handler : handlers) handler(isOn);
}

bool Toggle::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(Object()); }

void Toggle::OnPointerClick(const PointerEvent& /*event*/)
{
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowCheckmark()
{
    if (Graphic* mark = checkmark.Get()) mark->SetEnabled(isOn);
}

} // namespace engine
