/*
 * Checks the device's single music player, which plays one looping clip at a time on a channel
 * reserved for it. Each test opens its own device and reaches the player through it, so the player
 * must not be used once that device is gone. Volume checks go through the device's mixer, and
 * channel counts show whether old music was really released.
 */
#include "engine/audio/MusicPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::AudioClip;
using engine::AudioDevice;

namespace {

std::shared_ptr<AudioClip> Loop(const char* name)
{
    return AudioClip::FromFloat(name, std::vector<float>(4410, 0.1f));
}

} // namespace

TEST(MusicPlayerTest, LoopsOneClipUntilStopped)
{
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    engine::MusicPlayer& music = device->Music();
    const auto clip = Loop("music");
    music.Play(clip);
    EXPECT_TRUE(music.IsPlaying());
    // Compares pointers, so the player must hand back the very clip it was given.
    EXPECT_EQ(music.Clip(), clip);
    EXPECT_EQ(device->BusyChannelCount(), 1);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.Clip(), nullptr);
    EXPECT_EQ(device->BusyChannelCount(), 0);
}

TEST(MusicPlayerTest, NewMusicReplacesTheOld)
{
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    engine::MusicPlayer& music = device->Music();
    music.Play(Loop("map"));
    const auto level = Loop("level");
    music.Play(level);
    EXPECT_EQ(music.Clip(), level);
    EXPECT_EQ(device->BusyChannelCount(), 1);
    // Playing null stops the music, just as Stop does.
    music.Play(nullptr);
    EXPECT_FALSE(music.IsPlaying());
}

TEST(MusicPlayerTest, VolumeIsScaledByTheMusicGroup)
{
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    engine::MusicPlayer& music = device->Music();
    // Set before Play, so the volume must carry over to music that starts later.
    music.SetVolume(0.5f);
    music.Play(Loop("music"));
    EXPECT_NEAR(music.OutputVolume(), 0.5f, 1.0f / 128);
    ASSERT_TRUE(device->Mixer().SetFloat("MusicVolume", -6));
    // 0.5 times 10^(-6/20) is about 0.25. The sound group at -80 dB below must leave that
    // unchanged.
    EXPECT_NEAR(music.OutputVolume(), 0.25f, 1.0f / 128);
    ASSERT_TRUE(device->Mixer().SetFloat("SoundVolume", -80));
    EXPECT_NEAR(music.OutputVolume(), 0.25f, 1.0f / 128);
    music.SetVolume(2);
    // The setting itself is held to 1, not just the output.
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
}

TEST(MusicPlayerTest, SoundsNeverTakeTheMusicChannel)
{
    const testing_support::LogCapture log;  // the refused last play warns
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const auto sound = Loop("sound");
    // Looping keeps every channel taken. One of the MaxChannels is kept for music, so the last
    // play finds none free, and even then it must not be given the music channel.
    for (int i = 0; i < AudioDevice::MaxChannels; ++i) {
        EXPECT_NE(device->Play(*sound, {.loop = true}).channel, AudioDevice::MusicChannel);
    }
    device->Music().Play(Loop("music"));
    EXPECT_TRUE(device->Music().IsPlaying());
}
