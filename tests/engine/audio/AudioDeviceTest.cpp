/*
 * Exercises the audio device from opening to playback: one current device at a time, channels
 * handed out on demand, and tickets that name a single play. Play returns a ticket, and the other
 * calls act through it only while that play still owns its channel. Most tests use short looping
 * tones, so a play cannot end by itself in the middle of a check. The current device and the
 * driver variable are process-wide, so each device is a local that closes with its scope.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using engine::AudioClip;
using engine::AudioDevice;
using engine::PlayTicket;

namespace {

// Sets an environment variable while it lives and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* variableName, const char* value) : name(variableName)
    {
        // The old value has to be copied before setenv, which may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) previous = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        if (previous.empty()) ::unsetenv(name);
        else ::setenv(name, previous.c_str(), 1);
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name;
    std::string previous;
};

// Mono samples at 44100 per second: 0.5 seconds gives 22050 of them, and 0.005 seconds gives 220
// after truncation.
std::shared_ptr<AudioClip> Tone(float seconds)
{
    return AudioClip::FromFloat("tone", std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.1f));
}

} // namespace

TEST(AudioDeviceTest, OpensWithTheDummyDriverAndIsCurrentWhileItLives)
{
    EXPECT_EQ(AudioDevice::Current(), nullptr);
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(AudioDevice::Current(), device.get());
    EXPECT_EQ(device->ChannelCount(), AudioDevice::InitialChannels);
    EXPECT_EQ(device->BusyChannelCount(), 0);
    // Closing must clear the current device, otherwise the Open below would be refused as a second
    // one.
    device.reset();
    EXPECT_EQ(AudioDevice::Current(), nullptr);

    auto reopened = AudioDevice::Open();
    EXPECT_NE(reopened, nullptr);
}

TEST(AudioDeviceTest, ASecondDeviceIsRefused)
{
    testing_support::LogCapture log;
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(AudioDevice::Open(), nullptr);
    EXPECT_TRUE(log.HasError({"already open"}));
    // The refused attempt must not displace the device that is already open.
    EXPECT_EQ(AudioDevice::Current(), device.get());
}

TEST(AudioDeviceTest, NoUsableDriverGivesNoDeviceAndALoggedError)
{
    testing_support::LogCapture log;
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_EQ(AudioDevice::Open(), nullptr);
    EXPECT_EQ(AudioDevice::Current(), nullptr);
    EXPECT_TRUE(log.HasError({"audio"}));
}

TEST(AudioDeviceTest, ChannelsGrowWhileAllAreBusyUpToTheCap)
{
    testing_support::LogCapture log;
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const auto clip = Tone(0.5f);
    // Every channel but the music's can take a play.
    std::vector<PlayTicket> plays;
    // Starts at 1 because one channel is set aside for music, which leaves MaxChannels - 1 plays.
    // They loop, so none frees its channel while the rest are being filled.
    for (int i = 1; i < AudioDevice::MaxChannels; ++i) {
        const PlayTicket ticket = device->Play(*clip, {.loop = true});
        ASSERT_TRUE(ticket) << "play " << i;
        plays.push_back(ticket);
    }
    EXPECT_EQ(device->ChannelCount(), AudioDevice::MaxChannels);
    EXPECT_EQ(device->BusyChannelCount(), AudioDevice::MaxChannels - 1);

    EXPECT_FALSE(device->Play(*clip, {}));
    EXPECT_FALSE(device->Play(*clip, {}));
    EXPECT_EQ(log.Count("channels are busy"), 1);  // once per run of refusals

    device->Stop(plays[5]);
    const PlayTicket reused = device->Play(*clip, {});
    ASSERT_TRUE(reused);
    // With every other channel still busy, the one just stopped is the only place the new play can
    // go.
    EXPECT_EQ(reused.channel, plays[5].channel);
}

TEST(AudioDeviceTest, AnOldTicketNeverTouchesTheNextPlayOnItsChannel)
{
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const auto clip = Tone(0.5f);
    const PlayTicket first = device->Play(*clip, {.loop = true});
    ASSERT_TRUE(device->IsPlaying(first));
    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));

    const PlayTicket second = device->Play(*clip, {.loop = true, .volume = 0.5f});
    // Both plays must share a channel, or the stale calls below would have nothing to disturb and
    // the test would prove nothing.
    ASSERT_EQ(second.channel, first.channel);
    EXPECT_FALSE(device->IsPlaying(first));
    // Had any of these three calls reached the channel, the second play would be silent, paused or
    // stopped.
    device->SetVolume(first, 0);
    device->Pause(first);
    device->Stop(first);
    EXPECT_TRUE(device->IsPlaying(second));
    // The tolerance is one step of a volume scale with 128 steps.
    EXPECT_NEAR(device->OutputVolume(second), 0.5f, 1.0f / 128);
}

TEST(AudioDeviceTest, ATicketOfAClosedDeviceMeansNothingToTheNextOne)
{
    const auto clip = Tone(0.5f);
    PlayTicket old;
    {
        auto device = AudioDevice::Open();
        ASSERT_NE(device, nullptr);
        old = device->Play(*clip, {.loop = true});
        ASSERT_TRUE(old);
    }
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const PlayTicket fresh = device->Play(*clip, {.loop = true});
    // The channel number is the same on both devices, so the ticket needs something besides the
    // channel to tell the two plays apart.
    ASSERT_EQ(fresh.channel, old.channel);
    EXPECT_FALSE(device->IsPlaying(old));
    device->Stop(old);
    EXPECT_TRUE(device->IsPlaying(fresh));
}

TEST(AudioDeviceTest, PausedPlaysAreNotPlayingButKeepTheirChannel)
{
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const auto clip = Tone(0.5f);
    const PlayTicket ticket = device->Play(*clip, {.loop = true});
    device->Pause(ticket);
    EXPECT_FALSE(device->IsPlaying(ticket));
    EXPECT_TRUE(device->IsPaused(ticket));
    // A paused play still owns its channel, so a new play has to be given another one.
    EXPECT_NE(device->Play(*clip, {}).channel, ticket.channel);
    device->Resume(ticket);
    EXPECT_TRUE(device->IsPlaying(ticket));
    EXPECT_FALSE(device->IsPaused(ticket));
}

TEST(AudioDeviceTest, AnEmptyClipIsNotPlayed)
{
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const auto empty = AudioClip::FromFloat("empty", std::vector<float>{});
    // The refusal is an empty ticket, and no channel is taken.
    EXPECT_FALSE(device->Play(*empty, {}));
    EXPECT_EQ(device->BusyChannelCount(), 0);
}

TEST(AudioDeviceTest, GroupGainChangesReachPlayingChannelsAtOnce)
{
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const auto clip = Tone(0.5f);
    const PlayTicket sound = device->Play(*clip, {.loop = true, .group = "Sound", .volume = 0.8f});
    const PlayTicket other = device->Play(*clip, {.loop = true, .group = "Music", .volume = 0.8f});
    ASSERT_TRUE(device->Mixer().SetFloat("SoundVolume", -6));
    // -6 decibels is a gain of about 0.501, so 0.8 drops to about 0.4; the Music play keeps its
    // 0.8.
    EXPECT_NEAR(device->OutputVolume(sound), 0.4f, 1.0f / 128);
    EXPECT_NEAR(device->OutputVolume(other), 0.8f, 1.0f / 128);
    // +12 decibels is a gain of nearly 4, which would put 0.8 at about 3.2 before the cap.
    ASSERT_TRUE(device->Mixer().SetFloat("SoundVolume", 12));  // never louder than full scale
    EXPECT_FLOAT_EQ(device->OutputVolume(sound), 1.0f);
}

// The dummy driver consumes samples in real time, so a short play really ends.
TEST(AudioDeviceTest, AOneShotEndsOnItsOwn)
{
    auto device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const auto clip = Tone(0.005f);
    const PlayTicket ticket = device->Play(*clip, {});
    ASSERT_TRUE(device->IsPlaying(ticket));
    // The deadline keeps a stuck driver from hanging the test; the loop normally leaves much
    // earlier, when the play ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device->IsPlaying(ticket) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(device->IsPlaying(ticket));
    // A ticket whose play has ended reports volume 0, not the last volume used.
    EXPECT_EQ(device->OutputVolume(ticket), 0.0f);
    EXPECT_EQ(device->BusyChannelCount(), 0);
}
