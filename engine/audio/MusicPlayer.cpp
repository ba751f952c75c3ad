/*
 * Keeps the clip and its playback ticket in step, replacing both on a change of music, while the
 * volume persists and applies to the next clip too.
 */
#include "engine/audio/MusicPlayer.h"

#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

MusicPlayer::MusicPlayer(AudioDevice& owner) : device(owner) {}

MusicPlayer::~MusicPlayer() { Stop(); }

bool MusicPlayer::IsPlaying() const { return device.IsPlaying(ticket); }

void MusicPlayer::Play(std::shared_ptr<AudioClip> newClip)
{
    // The ticket must still be live as well, so a clip that has ended starts again.
    if (newClip && newClip == clip && device.IsPlaying(ticket)) return;
    Stop();
    clip = std::move(newClip);
    if (!clip) return;
    ticket = device.PlayOn(AudioDevice::MusicChannel, *clip,
                           {.loop = true, .group = Group, .volume = volume});
}

void MusicPlayer::Stop()
{
    device.Stop(ticket);
    ticket = {};
    clip.reset();
}

void MusicPlayer::SetVolume(float newVolume)
{
    volume = AudioDevice::ClampVolume(newVolume);
    device.SetVolume(ticket, volume);
}

} // namespace engine
