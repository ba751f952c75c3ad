#pragma once
// The sample window's template, drawn in code: a rounded panel with a title band, the level
// text and a round close button, scaling in and out over a dim mask. The builder keeps the
// textures it was made with; main thread.

#include "engine/scene/SceneCatalog.h"

namespace engine {
class Renderer;
}

namespace vesk::uiframework {

// Paints the art once; the builder fills a template root with the window.
[[nodiscard]] engine::TemplateBuilder MakeExampleWindowTemplate(engine::Renderer& renderer);

} // namespace vesk::uiframework
