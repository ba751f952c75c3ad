/*
 * Adds up rescues and compares them with the total needed.
 */
#include "game/core/Target.h"

bool Target::CheckTargetComplete() const
{
    return target_count >= total_target_count;
}

void Target::AddTargetCount(int increment)
{
    target_count += increment;
}
