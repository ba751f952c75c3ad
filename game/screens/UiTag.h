#pragma once
// The game's own screens, one tag each; the screen manager opens, hides and finds screens by
// tag, and the screen table gives each tag its template and canvas. The numbers are stored
// values of the authored screens; keep them.

#include <cstdint>

namespace Zelvor2::Ui {

enum class UiTag : std::int32_t {
    PlayMenu = 0,
    LuckPlate = 1,
    Setting = 2,
    Notice = 3,
    NoticeLittle = 4,
    BoostShop = 5,
    MenuLifeShop = 6,
    MenuWin = 7,
    Tutorial = 8,
    PreFailedBanner = 9,
    MenuFailed = 10,
    MenuPause = 11,
    MenuRetry = 12,
};

} // namespace Zelvor2::Ui
