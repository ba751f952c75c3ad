#include "framework/windows/MaskScreenManager.h"

#include "framework/windows/UICtrlBase.h"
#include "framework/windows/WindowBase.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <memory>

namespace vesk::uiframework {

void MaskScreenManager::Show(WindowBase* window, float alpha)
{
    engine::SceneObject* panel = window ? window->PanelRoot() : nullptr;
    if (!panel || !window->CtrlBase()) return;
    engine::SceneObject* mask = panel->GetWorld().Instantiate(MaskTemplate, panel);
    if (!mask) {
        engine::LogError("no mask template '", MaskTemplate, "'; the window '", window->UIName(),
                         "' opens without its mask");
        return;
    }
    mask->SetAsFirstSibling();
    mask->SetName(MaskObjectName);
    const engine::Color dim = engine::Color::Black().WithAlpha(std::clamp(alpha, 0.0f, 1.0f));
    if (auto* image = mask->GetComponentInChildren<engine::Image>(true)) image->color = dim;
    if (auto* button = mask->GetComponentInChildren<engine::Button>(true)) {
        // The button tints its graphic every frame: every state keeps the dim colour.
        button->normalColor = dim;
        button->pressedColor = dim;
        button->disabledColor = dim;
        // Weakly: the panel, and with it the mask, outlives the window by its close animation.
        button->onClick.emplace_back([target = window->weak_from_this()] {
            if (const std::shared_ptr<WindowBase> alive = target.lock()) alive->OnClickMaskArea();
        });
    }
}

} // namespace vesk::uiframework
