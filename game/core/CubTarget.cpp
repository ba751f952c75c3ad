/*
 * Counts the goal as met once target_count reaches or passes the total.
 */
#include "game/core/CubTarget.h"

bool CubTarget::CheckTargetComplete() const
{
    return target_count >= total_target_count;
}
