/*
 * Renders a recipe in fixed stages: the notes are summed into a dry buffer, echoes are added from
 * it, the edges of a non-looping clip are faded and the result is scaled to the recipe's peak. One
 * generator, seeded from the recipe, runs through the notes in order, so moving a noise note
 * changes the random values the later ones draw. Scaling comes last so that the peak is measured
 * after echoes and fades.
 */
#include "engine/audio/ClipSynth.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>

namespace engine {

namespace {

constexpr double Rate = AudioClip::SampleRate;
constexpr double FadeInSeconds = 0.001;
constexpr double FadeOutSeconds = 0.002;

// Rounds to the nearest sample, so a positive time shorter than half a sample gives 0, as a
// negative one does.
std::size_t Samples(double seconds) { return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * Rate)) : 0; }

// The ADSR level of one note, sample by sample; 0 at the first sample, near 0 at the last.
class EnvelopeLevel {
public:
    // Works in fractional samples. Attack 300, decay 300 and release 400 in a 500-sample note
    // total 1000, so all are halved to 150, 150 and 200, and the release starts at sample 300.
    EnvelopeLevel(const Envelope& envelope, std::size_t noteSamples)
        : count(static_cast<double>(noteSamples)), sustain(std::clamp(static_cast<double>(envelope.sustainLevel), 0.0, 1.0))
    {
        // Capped at half the note, so in a very short one the least attack and the least release
        // still fit side by side.
        const double edge = std::min(Rate * 0.001, count / 2);
        attack = std::max(envelope.attackSeconds * Rate, edge);
        decay = std::max(envelope.decaySeconds * Rate, 0.0);
        release = std::max(envelope.releaseSeconds * Rate, edge);
        const double total = attack + decay + release;
        if (total > count) {
            const double scale = count / total;
            attack *= scale;
            decay *= scale;
            release *= scale;
        }
        releaseStart = count - release;
        // Read from the curve itself, so the release joins it without a jump; attack and decay
        // must have their final values by now.
        releaseLevel = BeforeRelease(releaseStart);
    }

    double At(std::size_t index) const
    {
        const double i = static_cast<double>(index);
        if (i >= releaseStart) return release > 0 ? releaseLevel * (count - i) / release : 0;
        return BeforeRelease(i);
    }

private:
    double BeforeRelease(double i) const
    {
        if (i < attack) return i / attack;
        // A decay of 0 never divides here, because the attack test has then already covered this
        // range.
        if (i < attack + decay) return 1 - (1 - sustain) * (i - attack) / decay;
        return sustain;
    }

    double count;
    double sustain;
    double attack = 0;
    double decay = 0;
    double release = 0;
    double releaseStart = 0;
    double releaseLevel = 0;
};

// Expects a phase in 0..1. The triangle starts at 0, peaks at 0.25, crosses 0 at 0.5 and bottoms
// at 0.75, so like the sine it begins without a step. Noise needs state between samples, so
// RenderNote makes it.
double Oscillator(Waveform waveform, double phase)
{
    switch (waveform) {
    case Waveform::Sine:
        return std::sin(2 * std::numbers::pi * phase);
    case Waveform::Square:
        return phase < 0.5 ? 1.0 : -1.0;
    case Waveform::Triangle:
        if (phase < 0.25) return 4 * phase;
        if (phase < 0.75) return 2 - 4 * phase;
        return 4 * phase - 4;
    case Waveform::Noise:
        break;
    }
    return 0;
}

// Adds one note into the buffer (wrapping past the end for loops, else cutting there).
void RenderNote(const NoteDef& note, bool loop, std::minstd_rand& noise, std::vector<float>& buffer)
{
    const std::size_t count = Samples(note.durationSeconds);
    // A start pitch of 0 would divide by zero in the glide, and an empty buffer would do so in the
    // loop's modulo.
    if (count == 0 || note.startHz <= 0 || buffer.empty()) return;
    const std::size_t start = Samples(note.startSeconds);
    const EnvelopeLevel envelope(note.envelope, count);

    std::vector<double> ratios = {1.0};
    // Twelve semitones double the pitch; 7 give a ratio of about 1.498.
    for (const float semitones : note.chord) ratios.push_back(std::pow(2.0, semitones / 12.0));
    std::vector<double> phases(ratios.size(), 0.0);
    std::vector<double> held(ratios.size(), 0.0);  // the noise's current values

    double hz = note.startHz;
    // A constant factor per sample makes the glide even in musical intervals: 440 to 880 Hz over
    // 1000 samples multiplies by 2^(1/1000) each time.
    const double step = note.endHz > 0 ? std::pow(note.endHz / static_cast<double>(note.startHz), 1.0 / static_cast<double>(count)) : 1.0;
    // With no corner set the factor is 1, and the filter passes its input through unchanged.
    const double smoothing = note.lowPassHz > 0 ? 1 - std::exp(-2 * std::numbers::pi * note.lowPassHz / Rate) : 1.0;
    double filtered = 0;
    const auto noiseSpan = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());

    for (std::size_t i = 0; i < count; ++i) {
        std::size_t index = start + i;
        if (loop) index %= buffer.size();
        else if (index >= buffer.size()) break;

        double sum = 0;
        for (std::size_t tone = 0; tone < ratios.size(); ++tone) {
            double& phase = phases[tone];
            if (note.waveform == Waveform::Noise) {
                // Sample and hold: a new random value each time the phase wraps.
                if (i == 0 || phase >= 1) {
                    // Keeps the fraction instead of resetting to 0, so the average rate of new
                    // values stays true to the pitch.
                    phase -= std::floor(phase);
                    held[tone] = static_cast<double>(noise() - std::minstd_rand::min()) / noiseSpan * 2 - 1;
                }
                sum += held[tone];
            } else {
                sum += Oscillator(note.waveform, phase);
            }
            phase += hz * ratios[tone] / Rate;
            // Noise is left unwrapped here, since the test on the next sample must still see that
            // the phase passed 1.
            if (note.waveform != Waveform::Noise) phase -= std::floor(phase);
        }
        // The filter runs before the envelope, so its lag cannot smear the attack or leave a tail
        // cut off at the note's end.
        filtered += smoothing * (sum * note.amplitude - filtered);
        buffer[index] += static_cast<float>(filtered * envelope.At(i));
        hz *= step;
    }
}

} // namespace

std::vector<float> ClipSynth::Render(const ClipRecipe& recipe)
{
    double soundEnd = 0;
    for (const NoteDef& note : recipe.notes) {
        soundEnd = std::max(soundEnd, static_cast<double>(note.startSeconds) + note.durationSeconds);
    }
    const EchoDef& echo = recipe.echo;
    const bool hasEcho = echo.repeats > 0 && echo.delaySeconds > 0;
    // Sound ending at 0.5 s with 3 repeats of 0.2 s gives 1.1 s.
    const double length = recipe.lengthSeconds > 0 ? recipe.lengthSeconds
                                                   : soundEnd + (hasEcho ? echo.repeats * static_cast<double>(echo.delaySeconds) : 0);
    const std::size_t count = Samples(length);
    if (count == 0) return {};

    std::vector<float> dry(count, 0.0f);
    std::minstd_rand noise(recipe.seed);
    for (const NoteDef& note : recipe.notes) RenderNote(note, recipe.loop, noise, dry);

    std::vector<float> out = dry;
    if (hasEcho) {
        // At least one sample, or a tiny delay would pile the copies onto the original.
        const std::size_t delay = std::max<std::size_t>(Samples(echo.delaySeconds), 1);
        double gain = 1;
        for (int copy = 1; copy <= echo.repeats; ++copy) {
            // A feedback of 0.4 gives gains of 0.4, 0.16 and 0.064.
            gain *= echo.feedback;
            const std::size_t offset = delay * static_cast<std::size_t>(copy);
            for (std::size_t i = 0; i < count; ++i) {
                std::size_t target = i + offset;
                if (recipe.loop) target %= count;
                else if (target >= count) break;
                // Reads from dry, not out, so that echoes are not echoed again.
                out[target] += static_cast<float>(gain * dry[i]);
            }
        }
    }

    // A loop is left alone, because fades would make a dip at its seam.
    if (!recipe.loop) {
        // A fixed length may cut a note short; the edges still never click.
        const std::size_t fadeIn = std::min(Samples(FadeInSeconds), count);
        const std::size_t fadeOut = std::min(Samples(FadeOutSeconds), count);
        for (std::size_t i = 0; i < fadeIn; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        // Counts back from the end, so the very last sample is multiplied by 0.
        for (std::size_t i = 0; i < fadeOut; ++i) out[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }

    float loudest = 0;
    for (const float sample : out) loudest = std::max(loudest, std::abs(sample));
    // A silent buffer stays silent instead of being divided by zero.
    if (loudest > 0) {
        const float scale = std::clamp(recipe.peak, 0.0f, 1.0f) / loudest;
        for (float& sample : out) sample *= scale;
    }
    return out;
}

std::shared_ptr<AudioClip> ClipSynth::Make(const ClipRecipe& recipe)
{
    const std::vector<float> samples = Render(recipe);
    return AudioClip::FromFloat(recipe.name, samples);
}

float ClipSynth::NoteHz(float midiNote)
{
    // Twelve notes make an octave: 57 gives 220 Hz and 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

} // namespace engine
