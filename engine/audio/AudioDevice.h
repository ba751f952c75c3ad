#pragma once
// The open sound output: SDL audio with SDL_mixer at 44.1 kHz, 16-bit stereo, its mixer of
// group volumes, its music player, and the mixing channels that sources borrow one play at a
// time. One device is open at a time; it is Current() while it lives. Main thread only.

#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class MusicPlayer;

// One play of a clip on a channel. Reads as stopped once the play ends, even after another
// play took the same channel, so an old ticket never touches someone else's sound.
struct PlayTicket {
    int channel = -1;
    std::uint64_t serial = 0;  // 0: never played
    explicit operator bool() const { return serial != 0; }
};

struct PlayDef {
    bool loop = false;
    std::string group = "Sound";  // the mixer group whose gain scales it
    float volume = 1;             // 0..1, before the group's gain
};

class AudioDevice {
public:
    static constexpr int Frequency = 44100;
    static constexpr int InitialChannels = 16;  // mixing channels, the music's one included
    static constexpr int MaxChannels = 64;      // grown to when every channel is busy
    static constexpr int MusicChannel = 0;      // kept for the music player

    // Opens the default output; nullptr (logged) when SDL has no usable audio or another
    // device is open. With SDL_AUDIODRIVER=dummy it opens and plays silently.
    [[nodiscard]] static std::unique_ptr<AudioDevice> Open();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The open device, or nullptr: components do nothing then.
    static AudioDevice* Current();
    // A volume brought into 0..1; not-a-number reads as 0.
    static float ClampVolume(float volume);

    AudioMixer& Mixer() { return *mixer; }
    MusicPlayer& Music() { return *music; }
    int ChannelCount() const { return static_cast<int>(channels.size()); }
    // Channels holding a play now, paused ones and the music included.
    int BusyChannelCount() const;

    // Plays the clip once (or looping) on a free channel, growing the channels up to the cap;
    // an empty ticket when the clip is empty or every channel is busy (logged once per run of
    // refusals).
    [[nodiscard]] PlayTicket Play(const AudioClip& clip, const PlayDef& def);
    // True while the play sounds; false when paused, ended or stopped.
    bool IsPlaying(PlayTicket ticket) const;
    bool IsPaused(PlayTicket ticket) const;
    // The volume the play is mixed at now, 0..1 (its own volume times its group's gain);
    // 0 once it ended.
    float OutputVolume(PlayTicket ticket) const;

    // Each does nothing for a ticket whose play already ended.
    void Stop(PlayTicket ticket);
    void Pause(PlayTicket ticket);
    void Resume(PlayTicket ticket);
    void SetVolume(PlayTicket ticket, float volume);

private:
    friend class MusicPlayer;

    struct ChannelUse {
        std::uint64_t serial = 0;
        std::string group;
        float volume = 1;
    };

    AudioDevice();
    [[nodiscard]] PlayTicket PlayOn(int channel, const AudioClip& clip, const PlayDef& def);
    int FindFreeChannel();
    bool Owns(PlayTicket ticket) const;
    void ApplyVolume(int channel);
    void ApplyGroup(std::string_view group);

    std::vector<ChannelUse> channels;
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<MusicPlayer> music;
    bool warnedFull = false;
};

} // namespace engine
