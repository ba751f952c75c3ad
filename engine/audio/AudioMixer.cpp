/*
 * Keeps named decibel settings in a map and turns them into linear gains on request. GroupGain
 * multiplies afresh at each call, so no stored gain can go stale. A change is written to the map
 * before the handler runs, so a handler that asks for GroupGain gets the new value.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioMixer::AudioMixer(GroupChanged onGroupChangedHandler)
    : onGroupChanged(std::move(onGroupChangedHandler))
{
    // Filled in directly, so the handler does not run while the mixer is still being built and its
    // owner cannot query it yet.
    parameters.emplace("MusicVolume", Parameter{.group = "Music"});
    parameters.emplace("SoundVolume", Parameter{.group = "Sound"});
}

float AudioMixer::DecibelsToLinear(float decibels)
{
    if (!(decibels > SilentDecibels)) return 0;  // NaN reads as silence too
    // 0 dB gives 1, -20 dB gives 0.1 and the cap of 20 dB gives 10.
    return std::pow(10.0f, std::min(decibels, MaxDecibels) / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear)
{
    if (!(linear > 0)) return SilentDecibels;
    return std::clamp(20.0f * std::log10(linear), SilentDecibels, MaxDecibels);
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const
{
    const auto found = parameters.find(name);
    if (found == parameters.end()) {
        LogWarning("audio mixer: no exposed parameter \"", name, "\"");
        return std::nullopt;
    }
    return found->second.decibels;
}

float AudioMixer::GroupGain(std::string_view group) const
{
    float gain = 1;
    for (const auto& [name, parameter] : parameters) {
        // Two parameters at -20 dB give 0.1 * 0.1 = 0.01; a single silent one mutes the group.
        if (parameter.group == group) gain *= DecibelsToLinear(parameter.decibels);
    }
    return gain;
}

void AudioMixer::ExposeGroupVolume(std::string parameter, std::string group)
{
    Parameter& entry = parameters[std::move(parameter)];
    const std::string previousGroup = std::exchange(entry.group, group);
    entry.decibels = 0;
    if (!onGroupChanged) return;
    // The old group has lost a factor, so its gain changed too. A new entry has an empty previous
    // group and skips this.
    if (!previousGroup.empty() && previousGroup != group) onGroupChanged(previousGroup);
    onGroupChanged(group);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels)
{
    const auto found = parameters.find(name);
    if (found == parameters.end()) {
        LogWarning("audio mixer: cannot set \"", name, "\": no such exposed parameter");
        return false;
    }
    if (std::isnan(decibels)) {
        LogWarning("audio mixer: refused a value that is not a number for \"", name, "\"");
        return false;
    }
    found->second.decibels = std::clamp(decibels, SilentDecibels, MaxDecibels);
    if (onGroupChanged) onGroupChanged(found->second.group);
    return true;
}

} // namespace engine
