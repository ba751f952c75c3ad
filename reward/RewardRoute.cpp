/*
 * Holds one shared route per module, created empty on first use.
 */
#include "reward/RewardRoute.h"

namespace vesk {

RewardRoute& RewardRoute::Domestic()
{
    static RewardRoute route;
    return route;
}

RewardRoute& RewardRoute::Overseas()
{
    static RewardRoute route;
    return route;
}

} // namespace vesk
