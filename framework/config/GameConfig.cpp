/*
 * Searches the tip positions in list order and sums up an entry for logs by counts and states, not
 * by its private values.
 */
#include "framework/config/GameConfig.h"

#include "engine/core/Log.h"

#include <cstddef>

namespace NewLogic::Config {

std::string GameConfig::GetTipPos(std::string_view veskPos, std::string_view defaultPos) const
{
    // An absent list ends at defaultPos, just as an unmatched name does.
    if (tipPositions) {
        for (const TipPosition& position : *tipPositions) {
            if (position.veskPos == veskPos) return position.tipPos;
        }
    }
    return std::string(defaultPos);
}

std::string GameConfig::LogSummary() const
{
    const std::size_t adSources = adConfigs ? adConfigs->size() : 0;
    // "absent" means the block is missing; "off" means it is there but switched off.
    const char* const redPackets = !redPacketConfig ? "absent" : (redPacketConfig->isOpenRedEnvelope ? "on" : "off");
    return engine::Concat(DefaultGameConfig::LogSummary(), ", ", adSources,
                          adSources == 1 ? " ad source" : " ad sources", ", red packets ", redPackets,
                          trackIoConfig ? ", tracking block" : "", canKeep ? ", keep-alive on" : "");
}

} // namespace NewLogic::Config
