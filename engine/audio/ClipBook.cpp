/*
 * Describes sounds as data: each recipe has a name, a list of notes, a peak and, where needed, an
 * echo or a seed, and nothing is rendered or played here. Small builders make one recipe each or,
 * given a name and pitches, several of a family; they share four envelopes and use AddRun for
 * evenly spaced notes. Recipes collects the results in a fixed order. Find builds that whole list
 * again to pick one entry, so each lookup costs a full build.
 */
#include "engine/audio/ClipBook.h"

#include "engine/audio/ClipSynth.h"

#include <array>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>

namespace engine {

namespace {

// Shared by many recipes, so a change to one is heard in every sound that names it. They run from
// short to long: attack, decay and release add up to 0.026 s for Blip, 0.162 s for Pluck, 0.24 s
// for Soft and 0.3 s for Swell.
constexpr Envelope Blip{.attackSeconds = 0.001f, .decaySeconds = 0.01f, .sustainLevel = 0.6f, .releaseSeconds = 0.015f};
constexpr Envelope Pluck{.attackSeconds = 0.002f, .decaySeconds = 0.08f, .sustainLevel = 0.35f, .releaseSeconds = 0.08f};
constexpr Envelope Soft{.attackSeconds = 0.02f, .decaySeconds = 0.1f, .sustainLevel = 0.7f, .releaseSeconds = 0.12f};
// With the sustain level at 1 there is nothing to decay to, so the decay is zero.
constexpr Envelope Swell{.attackSeconds = 0.15f, .decaySeconds = 0.0f, .sustainLevel = 1.0f, .releaseSeconds = 0.15f};

float Hz(float midiNote) { return ClipSynth::NoteHz(midiNote); }

// A run of equal notes, one every `spacing` seconds.
void AddRun(std::vector<NoteDef>& notes, const NoteDef& shape, std::initializer_list<float> midiNotes, float spacing)
{
    // The run begins at the shape's own start, so a caller can place it later in a sound:
    // RedComing passes 0.3 with a spacing of 0.1, which puts its notes at 0.3, 0.4 and 0.5 s.
    float at = shape.startSeconds;
    for (const float midi : midiNotes) {
        // Only the start and the pitch differ between the copies. A startHz set in the shape is
        // overwritten, while an endHz would be the same for every note.
        NoteDef note = shape;
        note.startSeconds = at;
        note.startHz = Hz(midi);
        notes.push_back(std::move(note));
        // Spacing counts from start to start, so notes overlap when it is shorter than their
        // duration.
        at += spacing;
    }
}

// The order of the two frequencies sets the direction of the glide: "click" falls from 1500 to
// 1000 Hz, "clickButton" rises from 1100 to 1300 Hz.
ClipRecipe Click(std::string name, float fromHz, float toHz)
{
    return {.name = std::move(name),
            .notes = {{.waveform = Waveform::Triangle, .durationSeconds = 0.045f, .startHz = fromHz, .endHz = toHz,
                       .amplitude = 0.6f, .envelope = Blip}},
            .peak = 0.55f};
}

// A rising tone with a noise burst a third as long. In this book the recipes that set a seed are
// the ones with a Noise note.
ClipRecipe Pops()
{
    return {.name = "pops",
            .notes = {{.waveform = Waveform::Sine, .durationSeconds = 0.09f, .startHz = 380, .endHz = 1500,
                       .amplitude = 0.7f, .envelope = Pluck},
                      {.waveform = Waveform::Noise, .durationSeconds = 0.03f, .startHz = 44100, .amplitude = 0.35f,
                       .lowPassHz = 3000, .envelope = Blip}},
            .peak = 0.65f,
            .seed = 11};
}

// The two uses swap the same frequencies, 1500 and 9000 Hz, so "swish_2" glides the opposite way
// to "swish_1" with the same envelope and seed.
ClipRecipe Swish(std::string name, float fromHz, float toHz)
{
    return {.name = std::move(name),
            .notes = {{.waveform = Waveform::Noise, .durationSeconds = 0.28f, .startHz = fromHz, .endHz = toHz,
                       .amplitude = 0.6f, .lowPassHz = 5000,
                       .envelope = {.attackSeconds = 0.12f, .decaySeconds = 0, .sustainLevel = 1, .releaseSeconds = 0.15f}}},
            .peak = 0.45f,
            .seed = 23};
}

// Rising chimes, a step higher for each combo level.
ClipRecipe Combo(int level)
{
    ClipRecipe recipe{.name = "combo_" + std::to_string(level),
                      .echo = {.delaySeconds = 0.09f, .feedback = 0.35f, .repeats = 3},
                      .peak = 0.6f};
    // Two semitones per level, counted from 1: level 1 starts on note 72 and level 5 on 72 + 2 * 4
    // = 80.
    const float root = 72.0f + 2.0f * static_cast<float>(level - 1);
    // A major chord closed by its octave; level 1 plays 72, 76, 79, 84. The last note starts 0.135
    // s after the first, which lasts 0.16 s, so all four briefly sound together.
    AddRun(recipe.notes, {.waveform = Waveform::Sine, .durationSeconds = 0.16f, .amplitude = 0.5f, .envelope = Pluck},
           {root, root + 4, root + 7, root + 12}, 0.045f);
    return recipe;
}

// "powerup_click_1" climbs two octaves, from 300 to 1200 Hz; "powerup_click_2" starts higher and
// climbs a little less.
ClipRecipe Zap(std::string name, float fromHz, float toHz)
{
    return {.name = std::move(name),
            .notes = {{.waveform = Waveform::Square, .durationSeconds = 0.16f, .startHz = fromHz, .endHz = toHz,
                       .amplitude = 0.35f, .lowPassHz = 4000, .envelope = Pluck}},
            .echo = {.delaySeconds = 0.06f, .feedback = 0.3f, .repeats = 2},
            .peak = 0.5f};
}

ClipRecipe PowerupFill()
{
    ClipRecipe recipe{.name = "powerup_fill",
                      .notes = {{.waveform = Waveform::Triangle, .durationSeconds = 0.4f, .startHz = 300, .endHz = 1200,
                                 .amplitude = 0.5f, .envelope = Soft}},
                      .echo = {.delaySeconds = 0.1f, .feedback = 0.3f, .repeats = 2},
                      .peak = 0.6f};
    // Starts 0.05 s before the sweep above ends at 0.4 s, so the chime joins it without a gap.
    recipe.notes.push_back({.waveform = Waveform::Sine, .startSeconds = 0.35f, .durationSeconds = 0.35f,
                            .startHz = Hz(84), .chord = {4, 7}, .amplitude = 0.35f, .envelope = Pluck});
    return recipe;
}

ClipRecipe Hit()
{
    return {.name = "hit",
            .notes = {{.waveform = Waveform::Sine, .durationSeconds = 0.35f, .startHz = Hz(88), .chord = {7, 12},
                       .amplitude = 0.4f, .envelope = Pluck},
                      {.waveform = Waveform::Noise, .durationSeconds = 0.04f, .startHz = 44100, .amplitude = 0.25f,
                       .lowPassHz = 6000, .envelope = Blip}},
            .echo = {.delaySeconds = 0.08f, .feedback = 0.35f, .repeats = 3},
            .peak = 0.6f,
            .seed = 5};
}

ClipRecipe KreakWheel()
{
    ClipRecipe recipe{.name = "kreakWheel", .peak = 0.5f, .seed = 7};
    // Four clicks at 0, 0.07, 0.14 and 0.21 s. The square tone starts at 140, 130, 120 and 110 Hz
    // but ends at 90 each time, so the glide gets smaller. Its 0.06 s end before the next click,
    // which keeps the clicks apart.
    for (int i = 0; i < 4; ++i) {
        const float at = 0.07f * static_cast<float>(i);
        recipe.notes.push_back({.waveform = Waveform::Square, .startSeconds = at, .durationSeconds = 0.06f,
                                .startHz = 140.0f - 10.0f * static_cast<float>(i), .endHz = 90,
                                .amplitude = 0.4f, .lowPassHz = 1800, .envelope = Blip});
        recipe.notes.push_back({.waveform = Waveform::Noise, .startSeconds = at, .durationSeconds = 0.05f,
                                .startHz = 3000, .amplitude = 0.2f, .lowPassHz = 2500, .envelope = Blip});
    }
    return recipe;
}

ClipRecipe WinJingle()
{
    ClipRecipe recipe{.name = "winSound", .echo = {.delaySeconds = 0.12f, .feedback = 0.3f, .repeats = 2}, .peak = 0.65f};
    AddRun(recipe.notes, {.waveform = Waveform::Triangle, .durationSeconds = 0.16f, .amplitude = 0.5f, .envelope = Pluck},
           {72, 76, 79, 84}, 0.12f);
    // Comes in at 0.5 s, while the run's last note, from 0.36 to 0.52 s, is still ending. It holds
    // the pitches the run has just played: 72 with 4, 7 and 12 above it is 72, 76, 79, 84.
    recipe.notes.push_back({.waveform = Waveform::Triangle, .startSeconds = 0.5f, .durationSeconds = 0.7f,
                            .startHz = Hz(72), .chord = {4, 7, 12}, .amplitude = 0.3f, .envelope = Soft});
    return recipe;
}

// Find matches the recipe's name and not the function's, so this one is reached as "OutOfMoves".
ClipRecipe LoseJingle()
{
    ClipRecipe recipe{.name = "OutOfMoves", .peak = 0.6f};
    AddRun(recipe.notes, {.waveform = Waveform::Triangle, .durationSeconds = 0.28f, .amplitude = 0.5f, .envelope = Soft},
           {67, 66, 65}, 0.3f);
    // Takes the place of a fourth note in the run, at 3 * 0.3 = 0.9 s, and carries the descent on:
    // a semitone below the run's last note, 65, then a slide down two more.
    recipe.notes.push_back({.waveform = Waveform::Triangle, .startSeconds = 0.9f, .durationSeconds = 0.6f,
                            .startHz = Hz(64), .endHz = Hz(62), .amplitude = 0.5f, .envelope = Soft});
    return recipe;
}

ClipRecipe Applause()
{
    ClipRecipe recipe{.name = "aplauds", .peak = 0.5f, .seed = 31};
    std::minstd_rand placement(97);  // fixed, so the claps fall the same way every time
    std::uniform_int_distribution<int> spread(0, 1000);
    // 70 claps of 0.03 s make 2.1 s of sound within about 1.6 s, so some must overlap.
    for (int clap = 0; clap < 70; ++clap) {
        // Time and loudness are drawn in turn from one generator, so adding, removing or swapping
        // a draw changes the claps that follow. A draw of 500 means 0.8 s as a time and 0.35 as a
        // loudness.
        const float at = 1.6f * static_cast<float>(spread(placement)) / 1000.0f;
        const float loudness = 0.2f + 0.3f * static_cast<float>(spread(placement)) / 1000.0f;
        recipe.notes.push_back({.waveform = Waveform::Noise, .startSeconds = at, .durationSeconds = 0.03f,
                                .startHz = 44100, .amplitude = loudness, .lowPassHz = 2500, .envelope = Blip});
    }
    return recipe;
}

ClipRecipe Alert()
{
    ClipRecipe recipe{.name = "alert", .peak = 0.55f};
    // Each note lasts 0.1 s and the next starts after 0.13 s, so 0.03 s of silence separates the
    // two alternating pitches.
    AddRun(recipe.notes, {.waveform = Waveform::Square, .durationSeconds = 0.1f, .amplitude = 0.35f,
                          .lowPassHz = 3500, .envelope = Blip},
           {81, 76, 81, 76}, 0.13f);
    return recipe;
}

ClipRecipe Coins()
{
    ClipRecipe recipe{.name = "coins", .echo = {.delaySeconds = 0.07f, .feedback = 0.3f, .repeats = 2}, .peak = 0.6f};
    // Unlike the alert's notes, these last longer than their spacing, 0.2 s against 0.07 s, so up
    // to three ring at once. The chord entry adds the octave to each.
    AddRun(recipe.notes, {.waveform = Waveform::Sine, .durationSeconds = 0.2f, .chord = {12}, .amplitude = 0.4f,
                          .envelope = Pluck},
           {88, 93, 88, 93}, 0.07f);
    return recipe;
}

// A pet's squeak: short up-and-down glides.
ClipRecipe Baby(std::string name, float baseHz)
{
    ClipRecipe recipe{.name = std::move(name), .peak = 0.5f};
    // Start and end of each glide as factors of baseHz. For 700 Hz they give 700 to 1050, 1050 to
    // 840 and 875 to 1190 Hz.
    const std::array<std::pair<float, float>, 3> glides = {{{1.0f, 1.5f}, {1.5f, 1.2f}, {1.25f, 1.7f}}};
    float at = 0;
    for (const auto& [from, to] : glides) {
        recipe.notes.push_back({.waveform = Waveform::Sine, .startSeconds = at, .durationSeconds = 0.09f,
                                .startHz = baseHz * from, .endHz = baseHz * to, .amplitude = 0.5f, .envelope = Pluck});
        // 0.01 s more than a glide lasts, so the squeaks stay separate.
        at += 0.1f;
    }
    return recipe;
}

// The tone drops from 200 to 55 Hz, nearly two octaves, and outlasts the noise, which colours only
// the first 0.08 s.
ClipRecipe BubbleCannon()
{
    return {.name = "bubble_cannon",
            .notes = {{.waveform = Waveform::Sine, .durationSeconds = 0.25f, .startHz = 200, .endHz = 55,
                       .amplitude = 0.8f, .envelope = Pluck},
                      {.waveform = Waveform::Noise, .durationSeconds = 0.08f, .startHz = 8000, .amplitude = 0.3f,
                       .lowPassHz = 1200, .envelope = Blip}},
            .peak = 0.7f,
            .seed = 13};
}

// The tone runs from 0.1 to 0.45 s, inside the 0.5 s of noise, so the noise both opens and closes
// the sound.
ClipRecipe Leaf()
{
    return {.name = "leaf",
            .notes = {{.waveform = Waveform::Noise, .durationSeconds = 0.5f, .startHz = 6000, .endHz = 12000,
                       .amplitude = 0.5f, .lowPassHz = 3500, .envelope = Swell},
                      {.waveform = Waveform::Sine, .startSeconds = 0.1f, .durationSeconds = 0.35f, .startHz = 600,
                       .endHz = 1400, .amplitude = 0.2f, .envelope = Soft}},
            .peak = 0.5f,
            .seed = 17};
}

// The noise lasts 0.2 s longer than the low tone, so the sound fades out on noise alone.
ClipRecipe Wave()
{
    return {.name = "wave",
            .notes = {{.waveform = Waveform::Noise, .durationSeconds = 1.1f, .startHz = 4000, .endHz = 1500,
                       .amplitude = 0.6f, .lowPassHz = 900,
                       .envelope = {.attackSeconds = 0.4f, .decaySeconds = 0.2f, .sustainLevel = 0.6f, .releaseSeconds = 0.4f}},
                      {.waveform = Waveform::Sine, .durationSeconds = 0.9f, .startHz = 110, .endHz = 70,
                       .amplitude = 0.25f, .envelope = Swell}},
            .peak = 0.55f,
            .seed = 19};
}

ClipRecipe Bounce()
{
    return {.name = "bounce",
            .notes = {{.waveform = Waveform::Triangle, .durationSeconds = 0.12f, .startHz = 220, .endHz = 520,
                       .amplitude = 0.6f, .envelope = Pluck}},
            .peak = 0.55f};
}

ClipRecipe Reward()
{
    ClipRecipe recipe{.name = "getReward", .echo = {.delaySeconds = 0.1f, .feedback = 0.35f, .repeats = 3}, .peak = 0.6f};
    // A major chord on note 79 up to its octave, 91, with each note doubled an octave higher.
    AddRun(recipe.notes, {.waveform = Waveform::Sine, .durationSeconds = 0.18f, .chord = {12}, .amplitude = 0.4f,
                          .envelope = Pluck},
           {79, 83, 86, 91}, 0.07f);
    return recipe;
}

ClipRecipe RedComing()
{
    ClipRecipe recipe{.name = "redComing", .echo = {.delaySeconds = 0.1f, .feedback = 0.25f, .repeats = 2}, .peak = 0.6f};
    // Climbs one octave in 0.3 s and arrives on note 72 just as the run below starts on it.
    recipe.notes.push_back({.waveform = Waveform::Square, .durationSeconds = 0.3f, .startHz = Hz(60), .endHz = Hz(72),
                            .chord = {7}, .amplitude = 0.25f, .lowPassHz = 3000, .envelope = Soft});
    AddRun(recipe.notes, {.waveform = Waveform::Triangle, .startSeconds = 0.3f, .durationSeconds = 0.14f,
                          .amplitude = 0.45f, .envelope = Pluck},
           {72, 76, 79}, 0.1f);
    // The chord is built down from its top note: 84, then 84 - 5 = 79 and 84 - 8 = 76, the upper
    // two pitches of the run before it.
    recipe.notes.push_back({.waveform = Waveform::Triangle, .startSeconds = 0.6f, .durationSeconds = 0.4f,
                            .startHz = Hz(84), .chord = {-5, -8}, .amplitude = 0.3f, .envelope = Soft});
    return recipe;
}

// The background loop: 8 bars at 120 beats a minute (16 s), C, A minor, F, G twice, with a
// pad, a bass, a melody and soft drums. Every note ends inside the loop, which wraps seamlessly.
ClipRecipe Music()
{
    constexpr float Beat = 0.5f;
    constexpr float Bar = 4 * Beat;
    // The length is given in whole bars because the last note ends at 14 + 1.95 = 15.95 s, and a
    // loop cut there would come round ahead of the beat.
    ClipRecipe recipe{.name = "music", .peak = 0.6f, .lengthSeconds = 8 * Bar, .loop = true, .seed = 3};
    const std::array<float, 4> roots = {48, 45, 41, 43};               // C3, A2, F2, G2
    // Semitones above the root with the same index, so the two tables must change together. A
    // minor has 3 where the major chords have 4.
    const std::array<std::vector<float>, 4> chords = {{{4, 7}, {3, 7}, {4, 7}, {4, 7}}};
    // One row for each bar and one note for each beat. The chords repeat after four bars but the
    // melody does not, so the second half sets new notes over the same harmony.
    const std::array<std::array<float, 4>, 8> melody = {{
        {76, 79, 84, 79}, {81, 76, 72, 76}, {77, 81, 84, 81}, {79, 83, 86, 83},
        {76, 74, 72, 76}, {72, 76, 81, 79}, {77, 76, 74, 72}, {74, 79, 71, 74},
    }};
    for (int bar = 0; bar < 8; ++bar) {
        const float barStart = static_cast<float>(bar) * Bar;
        const std::size_t chord = static_cast<std::size_t>(bar % 4);
        // The pad plays an octave above the bass and stops 0.05 s short of the bar, before the
        // next chord starts.
        recipe.notes.push_back({.waveform = Waveform::Triangle, .startSeconds = barStart, .durationSeconds = Bar - 0.05f,
                                .startHz = Hz(roots[chord] + 12), .chord = chords[chord], .amplitude = 0.12f,
                                .lowPassHz = 2000,
                                .envelope = {.attackSeconds = 0.08f, .decaySeconds = 0.3f, .sustainLevel = 0.6f, .releaseSeconds = 0.3f}});
        for (int beat = 0; beat < 4; ++beat) {
            const float at = barStart + static_cast<float>(beat) * Beat;
            // Bass and drum share beats 0 and 2, one second apart. The drum is a sine falling from
            // 130 to 45 Hz.
            if (beat % 2 == 0) {
                recipe.notes.push_back({.waveform = Waveform::Sine, .startSeconds = at, .durationSeconds = 0.45f,
                                        .startHz = Hz(roots[chord]), .amplitude = 0.3f, .envelope = Pluck});
                recipe.notes.push_back({.waveform = Waveform::Sine, .startSeconds = at, .durationSeconds = 0.12f,
                                        .startHz = 130, .endHz = 45, .amplitude = 0.35f, .envelope = Blip});
            }
            // Falls halfway between beats, 0.25 s after each; the last one starts at 15.75 s and
            // ends well inside the loop.
            recipe.notes.push_back({.waveform = Waveform::Noise, .startSeconds = at + Beat / 2, .durationSeconds = 0.04f,
                                    .startHz = 44100, .amplitude = 0.06f, .lowPassHz = 8000, .envelope = Blip});
            // Lasts 0.44 s of the 0.5 s beat, so repeated or neighbouring melody notes do not run
            // together.
            recipe.notes.push_back({.waveform = Waveform::Triangle, .startSeconds = at, .durationSeconds = Beat - 0.06f,
                                    .startHz = Hz(melody[static_cast<std::size_t>(bar)][static_cast<std::size_t>(beat)]),
                                    .amplitude = 0.22f, .envelope = Pluck});
        }
    }
    return recipe;
}

} // namespace

std::vector<ClipRecipe> ClipBook::Recipes()
{
    std::vector<ClipRecipe> book;
    book.push_back(Click("click", 1500, 1000));
    book.push_back(Click("clickButton", 1100, 1300));
    book.push_back(Pops());
    book.push_back(Swish("swish_1", 1500, 9000));  // a screen or a ball comes in
    book.push_back(Swish("swish_2", 9000, 1500));  // a screen goes out
    // Gives "combo_1" to "combo_5"; a lookup of a higher level finds nothing.
    for (int level = 1; level <= 5; ++level) book.push_back(Combo(level));
    book.push_back(Zap("powerup_click_1", 300, 1200));
    book.push_back(Zap("powerup_click_2", 450, 1600));
    book.push_back(PowerupFill());
    book.push_back(Hit());
    book.push_back(KreakWheel());
    book.push_back(WinJingle());
    book.push_back(Applause());
    book.push_back(Alert());
    book.push_back(LoseJingle());
    book.push_back(Coins());
    book.push_back(Baby("baby_1", 700));
    book.push_back(Baby("baby_2", 900));
    book.push_back(BubbleCannon());
    book.push_back(Leaf());
    book.push_back(Wave());
    book.push_back(Bounce());
    book.push_back(Reward());
    book.push_back(Click("redWheelitem", 2200, 1900));
    book.push_back(RedComing());
    book.push_back(Music());
    return book;
}

// The comparison is exact, letter case included, and an unknown name gives an empty result without
// a log entry.
std::optional<ClipRecipe> ClipBook::Find(std::string_view name)
{
    for (ClipRecipe& recipe : Recipes()) {
        // The list is a temporary that lives until the loop ends and belongs to nobody else, so
        // the match can be moved out instead of copied with all its notes.
        if (recipe.name == name) return std::move(recipe);
    }
    return std::nullopt;
}

} // namespace engine
