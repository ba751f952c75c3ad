/*
 * Renders small recipes to samples and measures them, since the sound itself cannot be compared by
 * ear. Peak reads the level in a stretch of samples, ZeroCrossings reads the pitch, and At turns
 * seconds into sample positions for both. Together the tests pin down length, silent ends, peak
 * scaling, pitch, chords, envelopes, echoes and loops. Rendering needs no audio device.
 */
#include "engine/audio/ClipSynth.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

using engine::ClipRecipe;
using engine::ClipSynth;
using engine::NoteDef;
using engine::Waveform;

namespace {

constexpr double Rate = 44100;

// Rounds down to a whole sample, so At(0.1) is 4410.
std::size_t At(double seconds) { return static_cast<std::size_t>(seconds * Rate); }

// Looks at samples from up to but not including to. The end is held to the vector's size, so the
// default covers everything from the first position on.
float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    float peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// A steady tone crosses zero twice per cycle, so the count is about 2 * Hz * seconds. A sample of
// exactly zero counts as positive. The caller must keep to within the vector, as nothing here
// limits it.
int ZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    }
    return crossings;
}

// Fields that a test does not name keep their defaults, so each test spells out only what it
// depends on.
ClipRecipe OneNote(NoteDef note) { return {.name = "note", .notes = {std::move(note)}}; }

} // namespace

TEST(ClipSynthTest, TheSameRecipeGivesTheSameSamples)
{
    const ClipRecipe recipe{.name = "mix",
                            .notes = {{.waveform = Waveform::Noise, .durationSeconds = 0.2f, .startHz = 8000, .lowPassHz = 2000},
                                      {.waveform = Waveform::Square, .startSeconds = 0.05f, .durationSeconds = 0.2f,
                                       .startHz = 300, .endHz = 900, .chord = {4, 7}}},
                            .echo = {.delaySeconds = 0.05f, .feedback = 0.5f, .repeats = 2},
                            .seed = 42};
    // The samples are compared exactly, without a tolerance.
    EXPECT_EQ(ClipSynth::Render(recipe), ClipSynth::Render(recipe));
    ClipRecipe reseeded = recipe;
    // The recipe contains a noise note, which is what a different seed can change.
    reseeded.seed = 43;
    EXPECT_NE(ClipSynth::Render(recipe), ClipSynth::Render(reseeded));
}

TEST(ClipSynthTest, LengthCoversTheNotesAndTheirEchoes)
{
    struct Case { const char* what; ClipRecipe recipe; double seconds; };
    // A clip ends with its last note or echo: 0.2 s and three echoes 0.1 s apart give 0.5 s. A
    // fixed length overrides that both ways, cutting a 2 s note to 1 s and padding a 0.1 s loop to
    // 1.5 s. No notes give no samples.
    const Case cases[] = {
        {"one note", OneNote({.durationSeconds = 0.5f}), 0.5},
        {"late note", OneNote({.startSeconds = 0.25f, .durationSeconds = 0.25f}), 0.5},
        {"echoes", {.notes = {{.durationSeconds = 0.2f}}, .echo = {.delaySeconds = 0.1f, .repeats = 3}}, 0.5},
        {"fixed", {.notes = {{.durationSeconds = 2.0f}}, .lengthSeconds = 1.0f}, 1.0},
        {"loop", {.notes = {{.durationSeconds = 0.1f}}, .lengthSeconds = 1.5f, .loop = true}, 1.5},
        {"silent", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClipSynth::Render(c.recipe).size(), At(c.seconds));
    }
}

TEST(ClipSynthTest, OneShotsStartAndEndSilentAtTheirPeak)
{
    struct Case { const char* what; ClipRecipe recipe; };
    // The later cases are the hard ones. A square wave without attack or release would start and
    // stop at full swing, the cut note is still sounding when the clip ends at 0.5 s, and the tiny
    // note has only about 22 samples in which to rise and fall.
    const Case cases[] = {
        {"sine", OneNote({.waveform = Waveform::Sine, .durationSeconds = 0.3f})},
        {"square", OneNote({.waveform = Waveform::Square, .durationSeconds = 0.3f})},
        {"triangle", OneNote({.waveform = Waveform::Triangle, .durationSeconds = 0.3f})},
        {"noise", OneNote({.waveform = Waveform::Noise, .durationSeconds = 0.3f, .startHz = 44100})},
        {"no envelope", OneNote({.waveform = Waveform::Square, .durationSeconds = 0.3f,
                                 .envelope = {.attackSeconds = 0, .decaySeconds = 0, .sustainLevel = 1, .releaseSeconds = 0}})},
        {"cut short", {.notes = {{.waveform = Waveform::Square, .durationSeconds = 1.0f}}, .lengthSeconds = 0.5f}},
        {"tiny note", OneNote({.waveform = Waveform::Square, .durationSeconds = 0.0005f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> samples = ClipSynth::Render(c.recipe);
        ASSERT_FALSE(samples.empty());
        EXPECT_NEAR(samples.front(), 0.0f, 1e-3f);
        EXPECT_NEAR(samples.back(), 0.0f, 1e-3f);
        // The loudest sample lands on the recipe's peak, whatever the waveform.
        EXPECT_NEAR(Peak(samples), c.recipe.peak, 1e-5f);
    }
}

TEST(ClipSynthTest, PeakIsTheRecipesWithinFullScale)
{
    struct Case { float peak; float expected; };
    // The requested peak is held to 0..1, so 3 gives 1 and -1 gives silence.
    const Case cases[] = {{0.5f, 0.5f}, {0.9f, 0.9f}, {3.0f, 1.0f}, {-1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peak);
        // An amplitude of 5 would go far beyond full scale if the mix were not scaled to the peak
        // afterwards.
        ClipRecipe recipe = OneNote({.durationSeconds = 0.1f, .amplitude = 5});
        recipe.peak = c.peak;
        EXPECT_NEAR(Peak(ClipSynth::Render(recipe)), c.expected, 1e-5f);
    }
}

TEST(ClipSynthTest, WaveformsSoundAtTheirPitch)
{
    struct Case { Waveform waveform; const char* name; };
    const Case cases[] = {{Waveform::Sine, "sine"}, {Waveform::Square, "square"}, {Waveform::Triangle, "triangle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> samples = ClipSynth::Render(OneNote({.waveform = c.waveform, .durationSeconds = 1, .startHz = 441}));
        // The window leaves out the first and last 0.1 s, where the note fades in and out. At 441
        // Hz the remaining 0.8 s hold 705.6 expected crossings.
        EXPECT_NEAR(ZeroCrossings(samples, At(0.1), At(0.9)), 2 * 441 * 0.8, 4);
    }
}

TEST(ClipSynthTest, ASweepGlidesFromOnePitchToTheOther)
{
    const std::vector<float> samples =
        ClipSynth::Render(OneNote({.durationSeconds = 1, .startHz = 200, .endHz = 800}));
    // An exponential glide is at 200 * 4^t Hz: about 283 Hz a quarter in and 566 Hz three quarters in.
    EXPECT_NEAR(ZeroCrossings(samples, At(0.2), At(0.3)), 2 * 283 * 0.1, 6);
    // About 113 crossings. A glide in equal steps of Hz would be at 650 Hz here and give 130, well
    // outside the tolerance.
    EXPECT_NEAR(ZeroCrossings(samples, At(0.7), At(0.8)), 2 * 566 * 0.1, 6);
}

TEST(ClipSynthTest, AChordSoundsLikeItsNotesTogether)
{
    const NoteDef root{.durationSeconds = 0.3f, .startHz = 220};
    NoteDef fifth = root;
    // Seven semitones up multiply the pitch by about 1.498, which makes 329.6 Hz.
    fifth.startHz = 220 * std::pow(2.0f, 7.0f / 12.0f);
    NoteDef chord = root;
    // Chord entries are semitones above the note's own pitch, and the note itself still sounds.
    chord.chord = {7};
    const std::vector<float> together = ClipSynth::Render({.notes = {chord}});
    const std::vector<float> apart = ClipSynth::Render({.notes = {root, fifth}});
    ASSERT_EQ(together.size(), apart.size());
    for (std::size_t i = 0; i < together.size(); i += 97) {
        ASSERT_NEAR(together[i], apart[i], 1e-3f) << "sample " << i;
    }
}

TEST(ClipSynthTest, TheEnvelopeShapesTheLevel)
{
    // A square wave is always at full swing, so its samples read the envelope directly.
    const ClipRecipe recipe{.notes = {{.waveform = Waveform::Square, .durationSeconds = 1, .startHz = 1000,
                                       .envelope = {.attackSeconds = 0.1f, .decaySeconds = 0.1f, .sustainLevel = 0.5f,
                                                    .releaseSeconds = 0.2f}}},
                            .peak = 1};
    const std::vector<float> samples = ClipSynth::Render(recipe);
    struct Case { double seconds; float level; };
    // The level climbs to 1 at 0.1 s, falls to 0.5 by 0.2 s and holds until the release begins at
    // 0.8 s, because the release lies inside the note's one second. So 0.15 s is halfway down the
    // decay at 0.75, and 0.9 s halfway through the release at 0.25.
    const Case cases[] = {{0.05, 0.5f}, {0.1, 1.0f}, {0.15, 0.75f}, {0.5, 0.5f}, {0.9, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The 60 samples span more than one cycle of 44.1. Over 30 samples the steepest slope
        // moves the level by about 0.007, less than the tolerance.
        EXPECT_NEAR(Peak(samples, At(c.seconds) - 30, At(c.seconds) + 30), c.level, 0.01f);
    }
}

TEST(ClipSynthTest, EchoesRepeatTheSoundQuieter)
{
    const ClipRecipe recipe{.notes = {{.durationSeconds = 0.05f, .startHz = 1000}},
                            .echo = {.delaySeconds = 0.2f, .feedback = 0.5f, .repeats = 2},
                            .peak = 1};
    const std::vector<float> samples = ClipSynth::Render(recipe);
    EXPECT_NEAR(Peak(samples, 0, At(0.05)), 1.0f, 1e-5f);
    // The note lasts 0.05 s and the first echo comes at 0.2 s, so there must be silence between
    // them.
    EXPECT_LT(Peak(samples, At(0.06), At(0.19)), 1e-6f);
    EXPECT_NEAR(Peak(samples, At(0.2), At(0.25)), 0.5f, 0.01f);
    // Each echo is the previous one times the feedback: 1, 0.5, then 0.25.
    EXPECT_NEAR(Peak(samples, At(0.4), At(0.45)), 0.25f, 0.01f);
}

TEST(ClipSynthTest, ALoopWrapsWhatRunsPastItsEnd)
{
    // Runs from 0.9 to 1.1 s, which is 0.1 s past the end of a one second clip.
    const NoteDef late{.startSeconds = 0.9f, .durationSeconds = 0.2f, .startHz = 500};
    const std::vector<float> looped = ClipSynth::Render({.notes = {late}, .lengthSeconds = 1, .loop = true});
    // The overrun is mixed into the first 0.1 s of the loop.
    EXPECT_GT(Peak(looped, 0, At(0.1)), 0.1f);
    EXPECT_LT(Peak(looped, At(0.11), At(0.89)), 1e-6f);

    const std::vector<float> cut = ClipSynth::Render({.notes = {late}, .lengthSeconds = 1});
    // Without the loop flag the overrun is dropped and the start stays silent.
    EXPECT_LT(Peak(cut, 0, At(0.89)), 1e-6f);
}

TEST(ClipSynthTest, MakeNamesTheClipAfterTheRecipe)
{
    const auto clip = ClipSynth::Make({.name = "blip", .notes = {{.durationSeconds = 0.25f}}});
    EXPECT_EQ(clip->Name(), "blip");
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 0.25f);
}

TEST(ClipSynthTest, NotePitches)
{
    struct Case { float note; float hz; };
    // Note 69 is 440 Hz and every 12 notes double the pitch. Note 60 is nine below, so 440 *
    // 2^(-9/12) = 261.63.
    const Case cases[] = {{69, 440}, {81, 880}, {57, 220}, {60, 261.63f}, {72, 523.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_NEAR(ClipSynth::NoteHz(c.note), c.hz, 0.01f);
    }
}
