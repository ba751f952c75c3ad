#pragma once
// The native music player of another platform; there is none on the desktop, so every call
// does nothing. Kept so designers' objects and callers stay the same.

#include "engine/scene/Component.h"

#include <string>

class PTMusicPlayer : public engine::Component {
public:
    void ChangeMusicPath(const std::string& /*path*/) {}
    void PlayAudio(float /*volume*/) {}
    void StopAudio() {}
    void PauseAudio() {}
    void ResumeAudio() {}
    void SetVolume(float /*volume*/) {}
};
