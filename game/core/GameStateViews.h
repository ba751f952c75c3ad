#pragma once
// What the game states show, asked of the layers above the game: the floating banners, the
// level's screens, the moves counter and the economy's life count. The app sets these once per
// process; an unset entry shows nothing. Each banner's own end drives the state on (ready-go ->
// Tutorial, you-win -> WinMenu), so the views hold that timing, not the states. Main thread.

#include <functional>
#include <string_view>

struct GameStateViews {
    std::function<void()> showReadyGo;
    std::function<void()> showOutOfMoves;       // the 1.5 s floating text; the state times it
    std::function<void()> showTenMovesLeft;
    std::function<void()> showWinBanner;
    std::function<void()> openTutorial;         // level 1's tutorial screen
    std::function<void()> openWinMenu;
    // The out-of-moves offer; refreshMoves redraws the counter after moves were bought.
    std::function<void(std::function<void()> refreshMoves)> openFailedBanner;
    std::function<void()> openLevelPanel;       // on the map
    // The counter's text, and whether it shows in the warning look (red, outlined).
    std::function<void(std::string_view text, bool warning)> showMoves;
    std::function<void(int lives)> addLife;
};
