/*
 * Maps the configuration's policy names to enum members by exact, case-sensitive comparison:
 * "Percent" is found, "percent" gives nullopt.
 */
#include "framework/config/AdConstant.h"

namespace AdConstant {

std::optional<AdLoadType> ParseAdLoadType(std::string_view name)
{
    if (name == "NONE") return AdLoadType::NONE;
    if (name == "Percent") return AdLoadType::Percent;
    if (name == "Composite") return AdLoadType::Composite;
    if (name == "PercentEach") return AdLoadType::PercentEach;
    return std::nullopt;
}

} // namespace AdConstant
