#pragma once
// A sound held in memory as 16-bit stereo PCM at the device's rate, made by our own code.
// Shared through std::shared_ptr by the sources that play it; main thread only. Freeing a clip
// stops every channel still playing it, so a clip never goes while it sounds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
};

class AudioClip {
public:
    static constexpr int SampleRate = 44100;  // frames per second, the device's rate
    static constexpr int Channels = 2;        // samples are interleaved left, right

    // From samples in -1..1 (clamped; not-a-number reads as 0), one or two channels; a mono
    // clip plays the same on both sides.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromFloat(std::string name,
                                                              std::span<const float> samples,
                                                              int channels = 1);
    [[nodiscard]] static std::shared_ptr<AudioClip> FromInt16(std::string name,
                                                              std::span<const std::int16_t> samples,
                                                              int channels = 1);

    // Takes interleaved stereo samples; an odd count is a programmer error.
    AudioClip(std::string name, std::vector<std::int16_t> stereoSamples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    std::size_t FrameCount() const { return samples.size() / Channels; }
    float LengthSeconds() const { return static_cast<float>(FrameCount()) / SampleRate; }
    std::span<const std::int16_t> Samples() const { return samples; }

    // The mixer's view of the samples, made on first use; nullptr while no audio device is
    // open or for an empty clip. The pointer lives as long as the clip.
    Mix_Chunk* Chunk() const;

private:
    std::string name;
    std::vector<std::int16_t> samples;
    mutable std::unique_ptr<Mix_Chunk, MixChunkDeleter> chunk;
};

} // namespace engine
