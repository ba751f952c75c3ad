#pragma once
// The base component of every game screen: it sounds when the screen is shown (each time its
// object becomes active) and when it closes. Screens override the hooks and call the base
// first. The screen's object owns it; main thread only.

#include "engine/scene/Component.h"

namespace Zelvor2::Ui {

class IUiSoundBank;

class UiBase : public engine::Component {
public:
    // The screen came in: the bank's "screen in" swish. Called on every enable.
    virtual void SoundInOpen();
    // A hook for the screen's template (the end of its opening animation); nothing by default.
    virtual void OnFinished() {}
    // The screen is closing: the click, then the "screen out" swish.
    virtual void UiClose();
    void PlaySoundButton();

protected:
    void OnEnable() override { SoundInOpen(); }

    // The sound bank of the world, or nullptr when the game has none.
    IUiSoundBank* SoundBank() const;
};

} // namespace Zelvor2::Ui
