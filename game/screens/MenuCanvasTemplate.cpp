/*
 * Registers a builder that gives an empty root object a stretched rectangle, a canvas and a
 * scaler; UiManager::GetCanvas instantiates it when a scene has no such canvas.
 */
#include "game/screens/MenuCanvasTemplate.h"

#include "game/screens/UiConfig.h"
#include "game/screens/UiManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Zelvor2::Ui {

namespace {

constexpr int MenuSortingOrder = 10;  // above the level's own canvases

} // namespace

void RegisterMenuCanvasTemplate(engine::TemplateCatalog& templates)
{
    // Must stay equal to the path GetCanvas composes, "Prefabs/Canvas/" + "CanvasMenu"; otherwise
    // the lookup there fails and no screen can open in a scene without the canvas.
    const std::string path = std::string(UiManager::CanvasPathBase) + std::string(FrameWorks::UiConfig::ScreenSpaceCanvas);
    templates.Register(path, [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<engine::Canvas>().sortingOrder = MenuSortingOrder;
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {720, 1280};
        scaler.matchWidthOrHeight = 0.5f;
    });
}

} // namespace Zelvor2::Ui
