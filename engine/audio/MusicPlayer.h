#pragma once
// The background music: one clip looping at a time on the device's own music channel, scaled
// by the mixer group "Music". Owned by the AudioDevice; main thread only.

#include "engine/audio/AudioDevice.h"

#include <memory>

namespace engine {

class AudioClip;

class MusicPlayer {
public:
    static constexpr const char* Group = "Music";

    explicit MusicPlayer(AudioDevice& device);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    bool IsPlaying() const;
    float Volume() const { return volume; }
    // What the music is mixed at now, 0..1: its volume times the group's gain; 0 when stopped.
    float OutputVolume() const { return device.OutputVolume(ticket); }

    // Loops the clip from its start, replacing any other music; the clip already looping
    // goes on undisturbed. A null clip stops the music.
    void Play(std::shared_ptr<AudioClip> newClip);
    void Stop();
    // 0..1, applied at once.
    void SetVolume(float newVolume);

private:
    AudioDevice& device;
    std::shared_ptr<AudioClip> clip;
    PlayTicket ticket;
    float volume = 1;
};

} // namespace engine
