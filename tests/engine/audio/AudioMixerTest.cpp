/*
 * Checks the mixer's volume arithmetic and its named parameters, with no audio device involved. A
 * parameter holds decibels between -80 and 20 and belongs to one group; a group's gain is the
 * product of the linear values of its parameters. Changes are announced by group name through an
 * optional callback, which some tests record to check order and count.
 */
#include "engine/audio/AudioMixer.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using engine::AudioMixer;

TEST(AudioMixerTest, DecibelsToLinear)
{
    struct Case { float decibels; float linear; };
    // The rule is 10 to the power of decibels / 20, so -20 gives 0.1 and 20 gives 10. At -80 and
    // below the result is 0, and not-a-number also counts as silence.
    const Case cases[] = {
        {0, 1},
        {-6, 0.501f},
        {-20, 0.1f},
        {-40, 0.01f},
        {6, 1.995f},
        {20, 10},
        {40, 10},  // clamped to the top of the range
        {-79.9f, 0.0001f},
        {-80, 0},
        {-120, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.decibels), c.linear, 1e-3);
    }
}

TEST(AudioMixerTest, LinearToDecibels)
{
    struct Case { float linear; float decibels; };
    // The reverse is 20 * log10 of the value. Zero and negative values have no logarithm and give
    // -80; 1e-9 would be -180 and 100 would be 40, so both end at the limits.
    const Case cases[] = {{1, 0}, {0.5f, -6.02f}, {0.1f, -20}, {0, -80}, {-1, -80}, {1e-9f, -80}, {100, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linear);
        EXPECT_NEAR(AudioMixer::LinearToDecibels(c.linear), c.decibels, 1e-2);
    }
}

TEST(AudioMixerTest, StartsWithMusicAndSoundAtZeroDecibels)
{
    const AudioMixer mixer;
    // GetFloat returns an optional, and an empty one never equals 0, so this also proves that the
    // parameter exists.
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), 0.0f);
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), 0.0f);
    EXPECT_EQ(mixer.GroupGain("Music"), 1.0f);
    EXPECT_EQ(mixer.GroupGain("Sound"), 1.0f);
    // An unknown group plays at full gain instead of falling silent.
    EXPECT_EQ(mixer.GroupGain("NoSuchGroup"), 1.0f);
}

TEST(AudioMixerTest, ParameterScalesOnlyItsGroupAndReportsTheChange)
{
    std::vector<std::string> changed;
    // The group name arrives as a view, so it is copied into a string to be kept.
    AudioMixer mixer([&](std::string_view group) { changed.emplace_back(group); });
    ASSERT_TRUE(mixer.SetFloat("SoundVolume", -6));
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), -6.0f);
    EXPECT_NEAR(mixer.GroupGain("Sound"), 0.5f, 0.01f);
    EXPECT_EQ(mixer.GroupGain("Music"), 1.0f);
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80));
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
    // One report per change, in call order; constructing the mixer reports nothing.
    EXPECT_EQ(changed, (std::vector<std::string>{"Sound", "Music"}));
}

TEST(AudioMixerTest, ValuesAreClampedToTheRange)
{
    struct Case { float set; float stored; };
    const Case cases[] = {{-200, -80}, {-80, -80}, {1, 1}, {20, 20}, {50, 20}};
    AudioMixer mixer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // An out-of-range value is accepted and stored as the nearest limit, so SetFloat still
        // returns true.
        ASSERT_TRUE(mixer.SetFloat("SoundVolume", c.set));
        EXPECT_EQ(mixer.GetFloat("SoundVolume"), c.stored);
    }
}

TEST(AudioMixerTest, UnknownNamesAndNotANumberAreRefusedAndLogged)
{
    testing_support::LogCapture log;
    AudioMixer mixer;
    // A value other than the default 0, so the check after the refused calls can tell "unchanged"
    // from "reset".
    ASSERT_TRUE(mixer.SetFloat("SoundVolume", -10));

    EXPECT_FALSE(mixer.SetFloat("soundVolume", -80));  // names are exact
    EXPECT_FALSE(mixer.GetFloat("NoSuch").has_value());
    EXPECT_FALSE(mixer.SetFloat("SoundVolume", std::numeric_limits<float>::quiet_NaN()));

    EXPECT_EQ(mixer.GetFloat("SoundVolume"), -10.0f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"soundVolume", "no such exposed parameter"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"NoSuch"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"not a number", "SoundVolume"}));
}

TEST(AudioMixerTest, ExposedParametersOfOneGroupMultiply)
{
    AudioMixer mixer;
    // This name differs from the built-in one only in its first letter, which makes it a second
    // parameter on the same group.
    mixer.ExposeGroupVolume("soundVolume", "Sound");
    ASSERT_TRUE(mixer.SetFloat("soundVolume", -6));
    ASSERT_TRUE(mixer.SetFloat("SoundVolume", -6));
    // Two settings of -6 decibels multiply to 0.501 * 0.501, about 0.25.
    EXPECT_NEAR(mixer.GroupGain("Sound"), 0.25f, 0.01f);
    ASSERT_TRUE(mixer.SetFloat("soundVolume", -80));  // the sound switch turned off
    // One factor of 0 silences the group whatever the other parameter holds.
    EXPECT_EQ(mixer.GroupGain("Sound"), 0.0f);
}

TEST(AudioMixerTest, ExposingAgainMovesTheParameterAndResetsIt)
{
    std::vector<std::string> changed;
    AudioMixer mixer([&](std::string_view group) { changed.emplace_back(group); });
    ASSERT_TRUE(mixer.SetFloat("SoundVolume", -80));
    mixer.ExposeGroupVolume("SoundVolume", "Voices");
    EXPECT_EQ(mixer.GetFloat("SoundVolume"), 0.0f);
    EXPECT_EQ(mixer.GroupGain("Sound"), 1.0f);
    EXPECT_EQ(mixer.GroupGain("Voices"), 1.0f);
    // The first "Sound" comes from SetFloat. Moving the parameter then reports the group it left,
    // whose gain returns to 1, and after that the group it joined.
    EXPECT_EQ(changed, (std::vector<std::string>{"Sound", "Sound", "Voices"}));
}
