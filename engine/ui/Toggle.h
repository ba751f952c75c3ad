#pragma once
// An on/off UI switch: a click while interactable flips isOn, shows or hides its checkmark
// graphic and calls every onValueChanged handler with the new value. The object owns it.

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerReceivers.h"

#include <vector>

namespace engine {

class Toggle : public Component, public PointerClickReceiver {
public:
    bool interactable = true;
    ComponentHandle<Graphic> checkmark;   // enabled while on
    std::vector<Delegate<bool>> onValueChanged;

    bool IsOn() const { return isOn; }
    // Handlers hear only a real change, and only when notify is set.
    void SetIsOn(bool value, bool notify = true);
    bool IsInteractable() const;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Start() override { ShowCheckmark(); }

private:
    void ShowCheckmark();

    bool isOn = false;
};

} // namespace engine
