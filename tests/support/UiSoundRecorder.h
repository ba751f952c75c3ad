#pragma once
// A stand-in for the game's sound bank: a component that keeps, in order, every screen sound it
// was asked to play. Header-only.

#include "game/screens/IUiSoundBank.h"

#include "engine/scene/Component.h"

#include <vector>

namespace testing_support {

class UiSoundRecorder : public engine::Component, public Zelvor2::Ui::IUiSoundBank {
public:
    void PlayUiSound(Zelvor2::Ui::UiSound sound) override { played.push_back(sound); }

    std::vector<Zelvor2::Ui::UiSound> played;
};

} // namespace testing_support
