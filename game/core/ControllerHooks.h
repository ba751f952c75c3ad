#pragma once
// What the in-level controller asks of the layers above the game: the banner ad, the reward
// bridge and its configuration, the heads-up display, the sound player and the back key. The
// upper layers set these once; an unset hook does nothing (a question answers false). Main thread.

#include <functional>
#include <string_view>

struct ControllerHooks {
    std::function<void()> hideBanner;
    std::function<void()> showBanner;

    // The reward bridge: whether the first in-level packet was given, marking it given, whether
    // a packet is due now, and sending the level-pass request that releases one.
    std::function<bool()> isFirst;
    std::function<void()> markFirst;
    std::function<bool()> shouldHasRed;
    std::function<void()> sendGamePass;
    // The reward configuration's switch that opens the reward economy.
    std::function<bool()> isOpenRedEnvelope;

    // The score bar's fill, 0..1 and beyond once the third star is passed.
    std::function<void(float fill)> setProgressBar;
    // The heads-up star animation of threshold 0, 1 or 2.
    std::function<void(int star)> invokeStarAnimation;

    // The shared sound player: its volume (0..1), and entry `index` of its clip list `list`
    // ("combo", "swish").
    std::function<void(float volume)> setSoundVolume;
    std::function<void(std::string_view list, int index)> playClip;

    // The combo text over the board: how many balls a burst took, shown where it began.
    std::function<void(int count, float x, float y)> showComboText;

    // The back key's handling, asked once a frame.
    std::function<void()> pressEscape;
};
