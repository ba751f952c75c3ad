/*
 * Converts sound data once, at creation, into interleaved 16-bit stereo and later lends it to
 * SDL_mixer. Both factories go through ToStereo, so the constructor gets whole frames from them.
 * Chunk builds the mixer's view on demand, and that view points into the clip's own vector, so the
 * samples must not be resized or replaced while a chunk exists.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

std::int16_t ToInt16(float sample)
{
    // NaN fails every comparison, so the clamp would let it through to lround, which has no
    // defined result for it.
    if (std::isnan(sample)) return 0;
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // The scale is 32767 on both sides, so -1 gives -32767 and -32768 never occurs. 0.5 gives
    // 16383.5, which lround takes to 16384.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

template <typename Sample, typename Convert>
std::vector<std::int16_t> ToStereo(std::span<const Sample> input, int channels, Convert convert)
{
    BUBBLES_ASSERT(channels == 1 || channels == 2);
    BUBBLES_ASSERT(input.size() % static_cast<std::size_t>(channels) == 0);
    std::vector<std::int16_t> stereo;
    stereo.reserve(input.size() * static_cast<std::size_t>(AudioClip::Channels / channels));
    for (const Sample sample : input) {
        const std::int16_t converted = convert(sample);
        stereo.push_back(converted);
        // A mono sample fills both sides: {5, 9} becomes {5, 5, 9, 9}.
        if (channels == 1) stereo.push_back(converted);
    }
    return stereo;
}

} // namespace

void MixChunkDeleter::operator()(Mix_Chunk* chunk) const
{
    // Halts, under the mixer's lock, any channel still reading the samples.
    Mix_FreeChunk(chunk);
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::span<const float> samples, int channels)
{
    return std::make_shared<AudioClip>(std::move(name), ToStereo(samples, channels, ToInt16));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples,
                                                int channels)
{
    return std::make_shared<AudioClip>(std::move(name),
                                       ToStereo(samples, channels, [](std::int16_t sample) { return sample; }));
}

AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> stereoSamples)
    : name(std::move(clipName)), samples(std::move(stereoSamples))
{
    BUBBLES_ASSERT(samples.size() % Channels == 0);
}

AudioClip::~AudioClip() = default;

Mix_Chunk* AudioClip::Chunk() const
{
    // A failed attempt leaves chunk null, so the next call tries again, for instance once a device
    // has opened.
    if (chunk || samples.empty()) return chunk.get();
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) return nullptr;  // no device open
    const std::size_t byteCount = samples.size() * sizeof(std::int16_t);
    // The mixer takes a 32-bit length; without this test the cast below would wrap and the chunk
    // would cover only part of the clip.
    if (byteCount > std::numeric_limits<Uint32>::max()) {
        LogError("audio clip \"", name, "\": too long for the mixer (", LengthSeconds(), " s)");
        return nullptr;
    }
    // The chunk borrows the samples (SDL_mixer does not copy or free them); it only reads them.
    auto* bytes = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(samples.data()));
    chunk.reset(Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(byteCount)));
    if (!chunk) LogError("audio clip \"", name, "\": the mixer refused its samples: ", Mix_GetError());
    return chunk.get();
}

} // namespace engine
