#pragma once
// The table of the game's screens: template path and canvas per tag, filled by LoadConfig (the
// screen manager calls it each time it is made; rows already present stay as they were).
// Main thread only.

#include "game/screens/ConfigBase.h"
#include "game/screens/UiParam.h"
#include "game/screens/UiTag.h"

#include <string_view>

namespace Zelvor2::FrameWorks {

class UiConfig : public ConfigBase<Ui::UiTag, UiParam> {
public:
    static constexpr std::string_view TemplatePathBase = "UiPrefabs/";
    static constexpr std::string_view ScreenSpaceCanvas = "CanvasMenu";
    static constexpr std::string_view WorldSpaceCanvas = "WorldCanvas/SafeArea/Menus";  // no screen uses it

    // Adds the thirteen rows of the screen table.
    static void LoadConfig();
};

} // namespace Zelvor2::FrameWorks
