#pragma once
// The description of a generated sound: notes of simple oscillators with pitch sweeps, chords
// and ADSR envelopes, an optional echo, and how loud and long the result is. Plain values,
// filled with designated initialisers; ClipSynth turns one into samples.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Noise };

// Times in seconds. When attack, decay and release together outlast the note they are scaled
// down to fit; attack and release never go below a millisecond, so no note starts or ends with
// a click.
struct Envelope {
    float attackSeconds = 0.005f;
    float decaySeconds = 0.05f;
    float sustainLevel = 0.7f;  // of the peak, 0..1
    float releaseSeconds = 0.05f;
};

struct NoteDef {
    Waveform waveform = Waveform::Sine;
    float startSeconds = 0;
    float durationSeconds = 0.1f;
    // Pitch in Hz; for noise, how many new random values a second (the sample rate: white).
    float startHz = 440;
    float endHz = 0;              // above 0: an exponential glide to this pitch over the note
    std::vector<float> chord;     // more tones, in semitones above the pitch (they glide too)
    float amplitude = 0.5f;       // of each tone, before the clip is normalised
    float lowPassHz = 0;          // above 0: a one-pole low-pass filter at this corner
    Envelope envelope;
};

// Copies of the dry sound, each delaySeconds later and feedback times quieter than the last.
struct EchoDef {
    float delaySeconds = 0;
    float feedback = 0.4f;
    int repeats = 0;
};

struct ClipRecipe {
    std::string name;
    std::vector<NoteDef> notes;
    EchoDef echo;
    float peak = 0.7f;          // the loudest sample after normalising, of full scale (0..1)
    float lengthSeconds = 0;    // 0: until the last note and its echoes end
    bool loop = false;          // sound past the end wraps to the start, so the loop is seamless
    std::uint32_t seed = 1;     // of the noise; the same recipe always gives the same samples
};

} // namespace engine
