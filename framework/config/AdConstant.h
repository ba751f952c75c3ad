#pragma once
// Constants of the ad layer that the build-time configuration already names.

#include <optional>
#include <string_view>

namespace AdConstant {

// How the ad manager picks among ad sources (the policy names of the configuration).
enum class AdLoadType { NONE = 0, Percent = 1, Composite = 2, PercentEach = 3 };

// The member of that name; nullopt for any other text.
std::optional<AdLoadType> ParseAdLoadType(std::string_view name);

} // namespace AdConstant
