#pragma once
// What a screen asks of the game's sound bank: the clip for a screen event, played once on the
// bank's own source. The bank is a component somewhere in the world that also implements this;
// screens look it up when they sound and stay silent when there is none. Main thread only.

namespace Zelvor2::Ui {

enum class UiSound { SwishIn, SwishOut, Click };

class IUiSoundBank {
public:
    virtual ~IUiSoundBank() = default;
    virtual void PlayUiSound(UiSound sound) = 0;
};

} // namespace Zelvor2::Ui
