#pragma once
// The second record of the game configuration chain: adds the block of the reward modules.
// A value record; "redPacketConfig" absent or null leaves it empty (the economy stays closed).

#include "framework/config/DefaultGameConfig.h"
#include "framework/config/RedPacketConfig.h"

#include <optional>

namespace VeskGames::Config {

class RedPacketGameConfig : public DefaultGameConfig {
public:
    template <class V>
    void Fields(V& v)
    {
        DefaultGameConfig::Fields(v);
        v("redPacketConfig", redPacketConfig);
    }

    std::optional<RedPacketConfig> redPacketConfig;
};

} // namespace VeskGames::Config
