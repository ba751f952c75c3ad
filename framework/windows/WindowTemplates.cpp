/*
 * Gives the template catalogue its window entries, each a function that adds components to a root
 * object. The screen root and the mask are put together right here, while the sample window's
 * builder is made elsewhere from the renderer.
 */
#include "framework/windows/WindowTemplates.h"

#include "framework/windows/ExampleWindowTemplate.h"
#include "framework/windows/GameUIManager.h"
#include "framework/windows/MaskScreenManager.h"
#include "framework/windows/UIConst.h"
#include "framework/windows/UIRoot.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace vesk::uiframework {

void RegisterWindowTemplates(engine::TemplateCatalog& templates, engine::Renderer& renderer)
{
    templates.Register(GameUIManager::UIRootTemplate, [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<engine::Canvas>();
        root.AddComponent<UIRoot>();
    });
    // The stretched black image with a button makes the whole mask one clickable area.
    templates.Register(MaskScreenManager::MaskTemplate, [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<engine::Image>().color = engine::Color::Black();
        root.AddComponent<engine::Button>();
    });
    // The builder is created during this call, so the renderer must already be usable.
    templates.Register(std::string(WindowTemplatePrefix) + std::string(UIConst::ExampleWindow),
                       MakeExampleWindowTemplate(renderer));
}

} // namespace vesk::uiframework
