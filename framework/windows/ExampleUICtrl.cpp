/*
 * Finds both controls by path under the controller's own object; a missing child leaves its handle
 * unset, so users must test Get().
 */
#include "framework/windows/ExampleUICtrl.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vesk::uiframework {

void ExampleUICtrl::BindControls()
{
    if (engine::SceneObject* level = Object().FindChild(LevelTextPath)) txtLv = level->GetComponent<engine::Text>();
    if (engine::SceneObject* close = Object().FindChild(CloseButtonPath)) btnClose = close->GetComponent<engine::Button>();
}

} // namespace vesk::uiframework
