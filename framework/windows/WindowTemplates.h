#pragma once
// Registers the window framework's templates by resource path: "UIRoot", the dim mask
// "UIAutoMask" and the sample window under "UI/" (the prefix the reward modules add). Their art
// is painted once here with the renderer; call at start-up, on the main thread.

#include "engine/scene/SceneCatalog.h"

namespace engine {
class Renderer;
}

namespace vesk::uiframework {

inline constexpr const char* WindowTemplatePrefix = "UI/";

void RegisterWindowTemplates(engine::TemplateCatalog& templates, engine::Renderer& renderer);

} // namespace vesk::uiframework
