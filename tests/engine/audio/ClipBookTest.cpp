/*
 * Checks the built-in sound recipes both as data and as rendered samples. Names are looked up and
 * tested for duplicates, then recipes are rendered through ClipSynth and measured for length,
 * level and smooth ends. One-shots and the looping music have different rules, so the loop flag
 * decides which checks apply.
 */
#include "engine/audio/ClipBook.h"

#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using engine::ClipBook;
using engine::ClipRecipe;
using engine::ClipSynth;

namespace {

// Largest distance from zero in either direction, or 0 for an empty vector.
float Peak(const std::vector<float>& samples)
{
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

} // namespace

TEST(ClipBookTest, HasEverySoundTheGameAsksFor)
{
    const char* const names[] = {
        "click", "powerup_click_1", "powerup_click_2", "powerup_fill", "combo_1", "combo_2", "combo_3",
        "combo_4", "combo_5", "swish_1", "swish_2", "pops", "hit", "kreakWheel", "winSound", "alert",
        "aplauds", "OutOfMoves", "coins", "baby_1", "baby_2", "bubble_cannon", "leaf", "wave", "bounce",
        "getReward", "redWheelitem", "redComing", "clickButton", "music",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const auto recipe = ClipBook::Find(name);
        ASSERT_TRUE(recipe.has_value());
        EXPECT_EQ(recipe->name, name);
    }
    EXPECT_FALSE(ClipBook::Find("no such sound").has_value());
}

TEST(ClipBookTest, NamesAreUnique)
{
    std::set<std::string> seen;
    for (const ClipRecipe& recipe : ClipBook::Recipes()) {
        SCOPED_TRACE(recipe.name);
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(seen.insert(recipe.name).second);
    }
}

TEST(ClipBookTest, EveryOneShotIsShortClickFreeAndBelowFullScale)
{
    for (const ClipRecipe& recipe : ClipBook::Recipes()) {
        // A loop need not begin and end at zero. Its end only has to meet its start, which the
        // music test checks.
        if (recipe.loop) continue;
        SCOPED_TRACE(recipe.name);
        const std::vector<float> samples = ClipSynth::Render(recipe);
        ASSERT_FALSE(samples.empty());
        // Three seconds, or 132300 samples.
        EXPECT_LT(samples.size(), 3u * 44100);
        // A sound that starts or ends away from zero jumps from or to silence, and that jump is
        // heard as a click.
        EXPECT_NEAR(samples.front(), 0.0f, 1e-3f);
        EXPECT_NEAR(samples.back(), 0.0f, 1e-3f);
        EXPECT_GT(Peak(samples), 0.3f);
        EXPECT_LT(Peak(samples), 0.9f);
    }
}

TEST(ClipBookTest, TheMusicIsASeamlessLoopOfEightToSixteenSeconds)
{
    const auto music = ClipBook::Find("music");
    ASSERT_TRUE(music.has_value());
    EXPECT_TRUE(music->loop);
    const std::vector<float> samples = ClipSynth::Render(*music);
    EXPECT_GE(samples.size(), 8u * 44100);
    EXPECT_LE(samples.size(), 16u * 44100);
    // The end runs into the start without a jump.
    EXPECT_LT(std::abs(samples.back() - samples.front()), 0.02f);
    EXPECT_LT(Peak(samples), 0.9f);
}
