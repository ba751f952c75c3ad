#pragma once
// Turns clip recipes into samples: deterministic (the same recipe gives the same samples on
// every run), mono at the device's rate. Stateless; any thread.

#include "engine/audio/ClipRecipe.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

class ClipSynth {
public:
    // Mono samples in -1..1, normalised to the recipe's peak; empty for a recipe without sound.
    [[nodiscard]] static std::vector<float> Render(const ClipRecipe& recipe);
    // The rendered samples as a clip named after the recipe.
    [[nodiscard]] static std::shared_ptr<AudioClip> Make(const ClipRecipe& recipe);

    // The pitch of a MIDI note number (69 is A4, 440 Hz).
    static float NoteHz(float midiNote);
};

} // namespace engine
