/*
 * Builds the log text from the label and weight alone, leaving other settings out.
 */
#include "framework/config/DefaultGameConfig.h"

#include "engine/core/Log.h"

namespace VeskGames::Config {

std::string DefaultGameConfig::LogSummary() const
{
    return engine::Concat(userLabel, " (ratio ", labelRatio, ")");
}

} // namespace VeskGames::Config
