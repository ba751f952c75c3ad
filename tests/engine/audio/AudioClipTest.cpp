/*
 * Checks how raw samples become a clip: the length in seconds, conversion to 16-bit stereo, and
 * the chunk the mixer plays from. Clips exist independently of the audio device, but the chunk is
 * there only while a device is open, so the later tests open and close one around a clip.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using engine::AudioClip;

TEST(AudioClipTest, LengthComesFromTheFrameCount)
{
    struct Case { std::size_t frames; int channels; float seconds; };
    // The first number counts samples over all channels. 44100 mono samples last one second, while
    // 44100 stereo samples are 22050 frames and last half a second.
    const Case cases[] = {{44100, 1, 1.0f}, {22050, 1, 0.5f}, {44100, 2, 0.5f}, {441, 1, 0.01f}, {0, 1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        const std::vector<float> samples(c.frames, 0.25f);
        const auto clip = AudioClip::FromFloat("c", samples, c.channels);
        EXPECT_FLOAT_EQ(clip->LengthSeconds(), c.seconds);
        // Stored samples are stereo: 441 mono samples become 882, while stereo input keeps its
        // count.
        EXPECT_EQ(clip->Samples().size(), c.frames / static_cast<std::size_t>(c.channels) * 2);
    }
}

TEST(AudioClipTest, FloatSamplesAreClampedAndNotANumberIsSilence)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> mono = {0.0f, 1.0f, -1.0f, 2.0f, -2.0f, nan, 0.5f};
    const auto clip = AudioClip::FromFloat("mono", mono);
    // Each mono sample appears twice, left then right. The scale is 32767, so -1 becomes -32767
    // and 0.5 gives 16383.5, rounded to 16384.
    const std::vector<std::int16_t> expected = {0,      0,      32767,  32767,  -32767, -32767, 32767,
                                                32767,  -32767, -32767, 0,      0,      16384,  16384};
    EXPECT_EQ(std::vector<std::int16_t>(clip->Samples().begin(), clip->Samples().end()), expected);
    EXPECT_EQ(clip->Name(), "mono");
}

TEST(AudioClipTest, StereoInt16IsKeptAsGiven)
{
    // -32768 lies outside what the float path produces, so it shows that 16-bit input is not
    // rescaled.
    const std::vector<std::int16_t> stereo = {1, -1, 300, -300, 32767, -32768};
    const auto clip = AudioClip::FromInt16("stereo", stereo, 2);
    EXPECT_EQ(clip->FrameCount(), 3u);
    EXPECT_EQ(std::vector<std::int16_t>(clip->Samples().begin(), clip->Samples().end()), stereo);
}

TEST(AudioClipTest, TheMixerSeesTheSamplesOnlyWhileADeviceIsOpen)
{
    const auto clip = AudioClip::FromFloat("tone", std::vector<float>(441, 0.1f));
    const auto empty = AudioClip::FromFloat("empty", std::vector<float>{});
    EXPECT_EQ(clip->Chunk(), nullptr);

    auto device = engine::AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_NE(clip->Chunk(), nullptr);
    // A clip without samples has no chunk even while a device is open.
    EXPECT_EQ(empty->Chunk(), nullptr);
}

TEST(AudioClipTest, AClipMayOutliveTheDeviceItPlayedOn)
{
    auto clip = AudioClip::FromFloat("tone", std::vector<float>(44100, 0.1f));
    {
        auto device = engine::AudioDevice::Open();
        ASSERT_NE(device, nullptr);
        // Looping keeps the clip in use when the device closes at the end of this block.
        ASSERT_TRUE(device->Play(*clip, {.loop = true}));
    }
    clip.reset();  // frees the mixer's view after the output closed
    auto again = engine::AudioDevice::Open();
    EXPECT_NE(again, nullptr);
}
