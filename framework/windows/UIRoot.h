#pragma once
// Marks the root of the "UIRoot" template, the screen-space canvas the window manager keeps
// under its object. The object owns it.

#include "engine/scene/Component.h"

namespace vesk::uiframework {

class UIRoot : public engine::Component {};

} // namespace vesk::uiframework
