/*
 * Plays a clip of its own and overlapping one-shots through the current AudioDevice, holding a
 * ticket for each play. The device ignores tickets whose play has ended, so ends are not tracked
 * here; finished one-shots are dropped when the next one is requested. The device is looked up
 * anew on each use, since it can close while the source lives. Disabling and destruction both end
 * in Stop.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioSource::~AudioSource() { Stop(); }

bool AudioSource::IsPlaying() const
{
    const AudioDevice* device = AudioDevice::Current();
    if (!device) return false;
    if (device->IsPlaying(ticket)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [device](const OneShot& shot) { return device->IsPlaying(shot.ticket); });
}

float AudioSource::OutputVolume() const
{
    const AudioDevice* device = AudioDevice::Current();
    return device ? device->OutputVolume(ticket) : 0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> newClip)
{
    // Setting the same clip again leaves its play running.
    if (newClip == clip) return;
    if (AudioDevice* device = AudioDevice::Current()) device->Stop(ticket);
    ticket = {};
    clip = std::move(newClip);
}

void AudioSource::SetVolume(float newVolume)
{
    volume = AudioDevice::ClampVolume(newVolume);
    ApplyVolumes();
}

void AudioSource::SetMute(bool muted)
{
    mute = muted;
    ApplyVolumes();
}

void AudioSource::Play()
{
    if (!clip || !CanPlay("Play")) return;
    AudioDevice* device = AudioDevice::Current();
    // Stopping first frees the old channel, so a restart can succeed even when all the others are
    // busy.
    device->Stop(ticket);
    ticket = device->Play(*clip, {.loop = loop, .group = group, .volume = EffectiveVolume(1)});
}

void AudioSource::Stop()
{
    if (AudioDevice* device = AudioDevice::Current()) {
        device->Stop(ticket);
        for (const OneShot& shot : oneShots) device->Stop(shot.ticket);
    }
    // Cleared without a device too, since a ticket from a closed device can match no later play.
    ticket = {};
    oneShots.clear();
}

void AudioSource::Pause()
{
    if (AudioDevice* device = AudioDevice::Current()) device->Pause(ticket);
}

void AudioSource::UnPause()
{
    if (AudioDevice* device = AudioDevice::Current()) device->Resume(ticket);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale)
{
    if (!oneShotClip || !CanPlay("PlayOneShot")) return;
    ForgetEndedOneShots();
    // Kept apart from the source's volume so that ApplyVolumes can work out the level again: a
    // shot at scale 0.5 goes from 0.5 to 0.2 when the volume drops from 1 to 0.4.
    const float scale = AudioDevice::ClampVolume(volumeScale);
    const PlayTicket shot = AudioDevice::Current()->Play(
        *oneShotClip, {.loop = false, .group = group, .volume = EffectiveVolume(scale)});
    if (shot) oneShots.push_back({.clip = std::move(oneShotClip), .ticket = shot, .volumeScale = scale});
}

void AudioSource::OnEnable()
{
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Callers rely on a true result to use Current() without a null test of their own.
bool AudioSource::CanPlay(const char* what) const
{
    if (!AudioDevice::Current()) return false;
    if (!IsActiveAndEnabled()) {
        LogWarning("audio source on \"", ObjectName(), "\": ", what, " ignored while it is disabled");
        return false;
    }
    return true;
}

// The group's gain is left out because the device multiplies it in. Muting does not touch volume,
// so unmuting brings the old level back.
float AudioSource::EffectiveVolume(float scale) const { return mute ? 0 : volume * scale; }

void AudioSource::ApplyVolumes()
{
    AudioDevice* device = AudioDevice::Current();
    if (!device) return;
    device->SetVolume(ticket, EffectiveVolume(1));
    for (const OneShot& shot : oneShots) device->SetVolume(shot.ticket, EffectiveVolume(shot.volumeScale));
}

// Needs an open device, which PlayOneShot has checked through CanPlay before it calls this.
void AudioSource::ForgetEndedOneShots()
{
    const AudioDevice* device = AudioDevice::Current();
    // Paused one-shots do not exist (Pause acts on the own clip only), so "not playing" is over.
    std::erase_if(oneShots, [device](const OneShot& shot) { return !device->IsPlaying(shot.ticket); });
}

} // namespace engine
