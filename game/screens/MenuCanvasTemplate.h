#pragma once
// The template of the screen-space canvas "CanvasMenu" that the game's screens sit under, kept
// in the folder the screen manager makes missing canvases from. Registered at start-up.

#include "engine/scene/SceneCatalog.h"

namespace Zelvor2::Ui {

// Registers "Prefabs/Canvas/CanvasMenu": a canvas over the whole design area, laid out for
// 720x1280 and drawn above the world.
void RegisterMenuCanvasTemplate(engine::TemplateCatalog& templates);

} // namespace Zelvor2::Ui
