#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The device that is open, if any: SDL_mixer itself has only one output.
AudioDevice* currentDevice = nullptr;
// Counts plays across every device of the process, so a ticket from a device that closed can
// never match a play on a later one.
std::uint64_t nextSerial = 1;

constexpr int ChunkFrames = 1024;  // about 23 ms of latency

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open()
{
    if (currentDevice) {
        LogError("audio: a device is already open; close it before opening another");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogError("audio: SDL cannot start audio: ", SDL_GetError());
        return nullptr;
    }
    // No format changes allowed: SDL converts to the hardware's format, so every clip's samples
    // can be handed to the mixer as they are.
    if (Mix_OpenAudioDevice(Frequency, AUDIO_S16SYS, AudioClip::Channels, ChunkFrames, nullptr, 0) != 0) {
        LogError("audio: cannot open the output: ", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    LogInfo("audio: output open (", driver ? driver : "unknown", " driver, ", Frequency, " Hz stereo)");
    return std::unique_ptr<AudioDevice>(new AudioDevice());
}

AudioDevice::AudioDevice()
    : mixer(std::make_unique<AudioMixer>([this](std::string_view group) { ApplyGroup(group); }))
{
    channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(InitialChannels)));
    Mix_ReserveChannels(MusicChannel + 1);
    music = std::make_unique<MusicPlayer>(*this);
    currentDevice = this;
}

AudioDevice::~AudioDevice()
{
    music.reset();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    currentDevice = nullptr;
}

AudioDevice* AudioDevice::Current() { return currentDevice; }

float AudioDevice::ClampVolume(float volume)
{
    if (!(volume > 0)) return 0;  // NaN too
    return std::min(volume, 1.0f);
}

int AudioDevice::BusyChannelCount() const { return Mix_Playing(-1); }

PlayTicket AudioDevice::Play(const AudioClip& clip, const PlayDef& def)
{
    if (clip.FrameCount() == 0) return {};
    const int channel = FindFreeChannel();
    if (channel < 0) {
        if (!warnedFull) {
            LogWarning("audio: all ", ChannelCount(), " channels are busy; \"", clip.Name(), "\" is not played");
            warnedFull = true;
        }
        return {};
    }
    warnedFull = false;
    return PlayOn(channel, clip, def);
}

PlayTicket AudioDevice::PlayOn(int channel, const AudioClip& clip, const PlayDef& def)
{
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk) return {};
    ChannelUse& use = channels[static_cast<std::size_t>(channel)];
    use.serial = nextSerial++;
    use.group = def.group;
    use.volume = ClampVolume(def.volume);
    ApplyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, def.loop ? -1 : 0) < 0) {
        LogError("audio: cannot play \"", clip.Name(), "\": ", Mix_GetError());
        use.serial = 0;
        return {};
    }
    return {.channel = channel, .serial = use.serial};
}

int AudioDevice::FindFreeChannel()
{
    // A paused channel still counts as busy: its source may resume it.
    for (int channel = MusicChannel + 1; channel < ChannelCount(); ++channel) {
        if (Mix_Playing(channel) == 0) return channel;
    }
    if (ChannelCount() >= MaxChannels) return -1;
    const int first = ChannelCount();
    const int grown = Mix_AllocateChannels(std::min(ChannelCount() * 2, MaxChannels));
    channels.resize(static_cast<std::size_t>(grown));
    return first < grown ? first : -1;
}

bool AudioDevice::Owns(PlayTicket ticket) const
{
    return ticket && ticket.channel >= 0 && ticket.channel < ChannelCount() &&
           channels[static_cast<std::size_t>(ticket.channel)].serial == ticket.serial &&
           Mix_Playing(ticket.channel) != 0;
}

bool AudioDevice::IsPlaying(PlayTicket ticket) const
{
    return Owns(ticket) && Mix_Paused(ticket.channel) == 0;
}

bool AudioDevice::IsPaused(PlayTicket ticket) const
{
    return Owns(ticket) && Mix_Paused(ticket.channel) != 0;
}

float AudioDevice::OutputVolume(PlayTicket ticket) const
{
    if (!Owns(ticket)) return 0;
    return static_cast<float>(Mix_Volume(ticket.channel, -1)) / MIX_MAX_VOLUME;
}

void AudioDevice::Stop(PlayTicket ticket)
{
    if (!Owns(ticket)) return;
    Mix_HaltChannel(ticket.channel);
    channels[static_cast<std::size_t>(ticket.channel)].serial = 0;
}

void AudioDevice::Pause(PlayTicket ticket)
{
    if (!Owns(ticket)) return;
    // SDL_mixer stamps a pause with SDL_GetTicks() and reads a stamp of 0 as "not paused", so
    // a pause in the first millisecond after SDL starts (or as the 32-bit tick count wraps)
    // would be dropped. Wait out that millisecond.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(ticket.channel);
}

void AudioDevice::Resume(PlayTicket ticket)
{
    if (Owns(ticket)) Mix_Resume(ticket.channel);
}

void AudioDevice::SetVolume(PlayTicket ticket, float volume)
{
    if (!Owns(ticket)) return;
    channels[static_cast<std::size_t>(ticket.channel)].volume = ClampVolume(volume);
    ApplyVolume(ticket.channel);
}

void AudioDevice::ApplyVolume(int channel)
{
    const ChannelUse& use = channels[static_cast<std::size_t>(channel)];
    // A group above 0 dB can push past full scale; the channel cannot go louder than that.
    const float level = std::min(use.volume * mixer->GroupGain(use.group), 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void AudioDevice::ApplyGroup(std::string_view group)
{
    for (int channel = 0; channel < ChannelCount(); ++channel) {
        const ChannelUse& use = channels[static_cast<std::size_t>(channel)];
        if (use.serial != 0 && use.group == group) ApplyVolume(channel);
    }
}

} // namespace engine
