#pragma once
// Named volume parameters in decibels, each scaling one group of sounds ("Music", "Sound").
// The audio device owns one and tells its playing channels when a group's gain changes.
// Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
public:
    static constexpr float SilentDecibels = -80;  // and below: no sound at all
    static constexpr float MaxDecibels = 20;

    // Called with a group's name after one of its parameters changed.
    using GroupChanged = std::function<void(std::string_view group)>;

    // Exposes "MusicVolume" for the group "Music" and "SoundVolume" for "Sound", both at 0 dB.
    explicit AudioMixer(GroupChanged onGroupChanged = {});
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // 10^(dB/20); SilentDecibels and below give exactly 0.
    static float DecibelsToLinear(float decibels);
    // The inverse; 0 (or less) gives SilentDecibels.
    static float LinearToDecibels(float linear);

    // The value of a parameter in dB; empty (and logged) for a name nobody exposed.
    [[nodiscard]] std::optional<float> GetFloat(std::string_view name) const;
    // The product of the linear gains of every parameter on the group (0 and up); 1 for a
    // group no parameter scales.
    float GroupGain(std::string_view group) const;

    // Adds a parameter at 0 dB that scales the group; a group may have several (their gains
    // multiply). Exposing a name again moves it to the new group and resets it to 0 dB.
    void ExposeGroupVolume(std::string parameter, std::string group);
    // Sets a parameter, clamped to SilentDecibels..MaxDecibels. False (and logged) for an
    // unknown name or a value that is not a number; the parameter then keeps its value.
    [[nodiscard]] bool SetFloat(std::string_view name, float decibels);

private:
    struct Parameter {
        std::string group;
        float decibels = 0;
    };

    std::map<std::string, Parameter, std::less<>> parameters;
    GroupChanged onGroupChanged;
};

} // namespace engine
