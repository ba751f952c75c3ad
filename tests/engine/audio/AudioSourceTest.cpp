/*
 * Plays sounds through a real audio device and checks what a source reports against the number of
 * channels the device has busy. The fixture owns the device, a world and a shared clip, and
 * AddSource gives each test a source that already has that clip. Tests with the fixture first
 * assert that the device opened, because the rest of the body dereferences it. World steps are
 * needed only where a change is allowed to wait for the next frame. The last test runs without the
 * fixture, so that no device exists at all.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/World.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;

namespace {

constexpr double Frame = 1.0 / 60.0;
// About 0.0078, the tolerance for output volumes that need not come out exact.
constexpr float VolumeStep = 1.0f / 128;  // the mixer's volume resolution

std::shared_ptr<AudioClip> Tone(const char* name = "tone")
{
    // Some tests do not loop the clip and still expect a busy channel afterwards, so it must be
    // long enough not to run out between two calls.
    return AudioClip::FromFloat(name, std::vector<float>(44100, 0.1f));
}

class AudioSourceTest : public testing::Test {
protected:
    AudioSource& AddSource(const char* objectName = "speaker")
    {
        auto& source = world.CreateObject(objectName).AddComponent<AudioSource>();
        source.SetClip(clip);
        return source;
    }

    // Members are destroyed in reverse order, so the clip and the world go first and sources are
    // torn down while the device is still open. SurvivesTheDeviceClosingFirst covers the opposite
    // order.
    std::unique_ptr<AudioDevice> device = AudioDevice::Open();
    engine::World world;
    std::shared_ptr<AudioClip> clip = Tone();
};

} // namespace

TEST_F(AudioSourceTest, PlaysUntilStopped)
{
    ASSERT_NE(device, nullptr);
    AudioSource& source = AddSource();
    EXPECT_FALSE(source.IsPlaying());
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    world.Step(Frame);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device->BusyChannelCount(), 0);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsInsteadOfStacking)
{
    ASSERT_NE(device, nullptr);
    AudioSource& source = AddSource();
    source.Play();
    source.Play();
    // A second Play that took a new channel would give 2 here.
    EXPECT_EQ(device->BusyChannelCount(), 1);
}

TEST_F(AudioSourceTest, StopsWhenItsObjectIsDestroyed)
{
    ASSERT_NE(device, nullptr);
    AudioSource& source = AddSource();
    source.SetLoop(true);
    source.Play();
    // A one-shot takes a channel of its own beside the looping clip, hence the count of 2. Both
    // must end with the object.
    source.PlayOneShot(Tone("shot"));
    ASSERT_EQ(device->BusyChannelCount(), 2);
    world.Destroy(&source.Object());
    // The channels are counted only after a step, so the test does not demand that Destroy itself
    // frees them. The source must not be used after this point.
    world.Step(Frame);
    EXPECT_EQ(device->BusyChannelCount(), 0);
}

TEST_F(AudioSourceTest, StopsWhenDisabledOrDeactivated)
{
    ASSERT_NE(device, nullptr);
    AudioSource& source = AddSource();
    source.SetLoop(true);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device->BusyChannelCount(), 0);

    source.SetEnabled(true);
    // The source has to be playing again here, otherwise the checks after SetActive would pass on
    // a source that was already silent.
    source.Play();
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device->BusyChannelCount(), 0);
}

TEST_F(AudioSourceTest, ADisabledSourceStaysSilentAndSaysWhy)
{
    ASSERT_NE(device, nullptr);
    testing_support::LogCapture log;
    AudioSource& source = AddSource("quiet");
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(Tone("shot"));
    EXPECT_FALSE(source.IsPlaying());
    // Each refused call logs its own warning, which carries the object's name in quotes, so a
    // silent source can be traced to its object.
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"\"quiet\"", "Play ignored"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"\"quiet\"", "PlayOneShot ignored"}));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWheneverItIsEnabled)
{
    ASSERT_NE(device, nullptr);
    AudioSource* source = nullptr;
    // Clip, loop and flag are all set inside the callback. The source is expected to play as soon
    // as Build returns, without a Play call or a step.
    world.Build([&] {
        source = &world.CreateObject("Music").AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
        source->SetPlayOnAwake(true);
    });
    EXPECT_TRUE(source->IsPlaying());
    source->Object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Reactivating the object starts the clip again by itself. In StopsWhenDisabledOrDeactivated,
    // which leaves the flag alone, Play is called again by hand.
    source->Object().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SourcesStartedInOneFrameSoundTogether)
{
    ASSERT_NE(device, nullptr);
    AudioSource& first = AddSource("first");
    AudioSource& second = AddSource("second");
    first.Play();
    second.Play();
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(device->BusyChannelCount(), 2);
    first.Stop();
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll)
{
    ASSERT_NE(device, nullptr);
    AudioSource& source = AddSource();
    source.PlayOneShot(Tone("a"));
    source.PlayOneShot(Tone("b"), 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    source.Play();
    // Two one-shots and the source's own clip make 3, so Play does not cut off one-shots that are
    // still sounding.
    EXPECT_EQ(device->BusyChannelCount(), 3);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device->BusyChannelCount(), 0);
}

TEST_F(AudioSourceTest, VolumeIsScaledByItsGroup)
{
    ASSERT_NE(device, nullptr);
    struct Case { float volume; float soundDecibels; float output; };
    // The outputs are the volume, held to 0..1, times 10^(dB/20). For 0.5 at -6 dB that is 0.5 *
    // 0.501 = 0.2506, within a step of 0.25. At -80 dB the factor is 0.0001, which counts as 0.
    // Volumes 2 and -1 act as 1 and 0.
    const Case cases[] = {
        {1, 0, 1}, {0.5f, 0, 0.5f}, {1, -6, 0.5f}, {0.5f, -6, 0.25f}, {1, -80, 0}, {2, 0, 1}, {-1, 0, 0},
    };
    AudioSource& source = AddSource();
    source.SetLoop(true);
    // Play is called once, before the loop, so each case also shows that volume and mixer changes
    // reach a sound that is already playing.
    source.Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " at " << c.soundDecibels << " dB");
        source.SetVolume(c.volume);
        ASSERT_TRUE(device->Mixer().SetFloat("SoundVolume", c.soundDecibels));
        EXPECT_NEAR(source.OutputVolume(), c.output, VolumeStep);
    }
}

TEST_F(AudioSourceTest, TheGroupIsTakenAtPlay)
{
    ASSERT_NE(device, nullptr);
    AudioSource& music = AddSource("Music");
    // The group is set before Play, which is when the source takes it.
    music.SetGroup("Music");
    music.Play();
    ASSERT_TRUE(device->Mixer().SetFloat("SoundVolume", -80));
    // Turning the sound group down to -80 dB leaves this source at full volume, so it no longer
    // follows the default group.
    EXPECT_FLOAT_EQ(music.OutputVolume(), 1.0f);
    ASSERT_TRUE(device->Mixer().SetFloat("MusicVolume", -6));
    EXPECT_NEAR(music.OutputVolume(), 0.5f, VolumeStep);
}

TEST_F(AudioSourceTest, MutedSourcesKeepPlayingSilently)
{
    ASSERT_NE(device, nullptr);
    AudioSource& source = AddSource();
    source.SetVolume(0.5f);
    source.SetMute(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Muting gives exactly zero, so no tolerance is used. The volume of 0.5 is kept meanwhile and
    // returns on unmuting.
    EXPECT_EQ(source.OutputVolume(), 0.0f);
    source.SetMute(false);
    EXPECT_NEAR(source.OutputVolume(), 0.5f, VolumeStep);
}

TEST_F(AudioSourceTest, PausedClipsResumeWhereTheyWere)
{
    ASSERT_NE(device, nullptr);
    AudioSource& source = AddSource();
    source.Play();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // A paused clip keeps its channel, so the device counts it as busy although IsPlaying is
    // false.
    EXPECT_EQ(device->BusyChannelCount(), 1);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne)
{
    ASSERT_NE(device, nullptr);
    AudioSource& source = AddSource();
    source.Play();
    source.SetClip(Tone("other"));
    // Changing the clip only stops the old one. The new clip needs its own Play.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device->BusyChannelCount(), 0);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SurvivesTheDeviceClosingFirst)
{
    ASSERT_NE(device, nullptr);
    AudioSource& source = AddSource();
    source.SetLoop(true);
    source.Play();
    // Closes the device under a playing source. The source must then report silence, and stopping
    // and destroying it must still work.
    device.reset();
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
    world.Destroy(&source.Object());
    world.Step(Frame);
}

TEST(AudioSourceWithoutDeviceTest, EveryCallIsAHarmlessNoOp)
{
    // Fails if another test left a device open, since the calls below would then really play.
    ASSERT_EQ(AudioDevice::Current(), nullptr);
    testing_support::LogCapture log;
    engine::World world;
    auto& source = world.CreateObject("speaker").AddComponent<AudioSource>();
    source.SetClip(Tone());
    source.SetPlayOnAwake(true);
    source.Play();
    source.PlayOneShot(Tone("shot"));
    source.SetVolume(0.3f);
    source.SetMute(true);
    source.Pause();
    source.UnPause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OutputVolume(), 0.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.3f);  // settings are still kept
    // With play-on-awake set, enabling the source again is one more way to start it, and that must
    // also do nothing here.
    source.SetEnabled(false);
    source.SetEnabled(true);
    source.Stop();
    world.Destroy(&source.Object());
    world.Step(Frame);
    // A missing device is not worth a warning, unlike a disabled source, which logs each refused
    // play.
    EXPECT_TRUE(log.Messages().empty());
}
