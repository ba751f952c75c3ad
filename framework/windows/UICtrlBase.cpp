/*
 * Readies a window's root component and drives its per-frame actions. Awake stores the canvas
 * before BindControls, so derived controllers can already use ctrlCanvas there.
 */
#include "framework/windows/UICtrlBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <utility>

namespace vesk::uiframework {

void UICtrlBase::AddUpdateAction(engine::Delegate<> action)
{
    if (action) updateAction.push_back(std::move(action));
}

void UICtrlBase::Awake()
{
    engine::Canvas* canvas = Object().GetComponent<engine::Canvas>();
    if (!canvas) canvas = &Object().AddComponent<engine::Canvas>();
    ctrlCanvas = canvas;
    BindControls();
}

void UICtrlBase::Update()
{
    if (updateAction.empty()) return;
    // A copy: an action may add actions or close the window.
    const std::vector<engine::Delegate<>> actions = updateAction;
    // An action added during this walk first runs in the next Update.
    for (const engine::Delegate<>& action : actions) action();
}

} // namespace vesk::uiframework
