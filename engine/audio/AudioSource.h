#pragma once
// A component that plays clips from its object: one clip of its own (Play, Stop, looping)
// and any number of overlapping one-shots. Everything it plays stops when it is disabled or
// destroyed. Without an open AudioDevice every call is a harmless no-op. Main thread only.

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    float Volume() const { return volume; }
    bool IsLooping() const { return loop; }
    bool IsMuted() const { return mute; }
    bool PlaysOnAwake() const { return playOnAwake; }
    const std::string& Group() const { return group; }
    // The own clip or a one-shot is sounding (a paused clip is not).
    bool IsPlaying() const;
    // The volume the own clip is mixed at now, 0..1: volume, mute and the group's gain.
    float OutputVolume() const;

    // Changing the clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> newClip);
    // 0..1 (clamped), applied at once to what plays, one-shots included.
    void SetVolume(float newVolume);
    // Takes effect at the next Play.
    void SetLoop(bool looping) { loop = looping; }
    // Keeps playing at volume 0 while muted.
    void SetMute(bool muted);
    // Plays the clip each time the component becomes enabled (after Awake on creation).
    void SetPlayOnAwake(bool play) { playOnAwake = play; }
    // The mixer group ("Sound" unless set); takes effect at the next play.
    void SetGroup(std::string groupName) { group = std::move(groupName); }

    // Plays the own clip from its start (restarting it if it plays). Only while active and
    // enabled: a disabled source logs a warning and stays silent.
    void Play();
    // Stops the own clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever plays, at volume times volumeScale; Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;  // kept while it may sound
        PlayTicket ticket;
        float volumeScale = 1;
    };

    bool CanPlay(const char* what) const;
    float EffectiveVolume(float scale) const;
    void ApplyVolumes();
    void ForgetEndedOneShots();

    std::shared_ptr<AudioClip> clip;  // a new clip stops the old first, so it outlives its play
    PlayTicket ticket;
    std::vector<OneShot> oneShots;
    std::string group = "Sound";
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
};

} // namespace engine
