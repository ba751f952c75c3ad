/*
 * Chooses a counter once, from the level's goal number, then passes count reads and changes on to
 * it, so callers need no null test of their own.
 */
#include "game/core/TargetManager.h"

#include "game/core/CubTarget.h"

#include "engine/core/Log.h"

TargetManager::TargetManager(int kind)
    : targetType(static_cast<TargetType>(kind))
{
    // A number outside the enum matches no case, so the counter stays null and nothing is logged.
    switch (targetType) {
    case TargetType::RescuePets: target = std::make_unique<CubTarget>(); break;
    case TargetType::Top:
    case TargetType::Round: engine::LogError("Please add some cubs to the level!"); break;
    }
}

int TargetManager::GetTargetCount() const
{
    return target ? target->target_count : 0;
}

int TargetManager::GetTotalTargetCount() const
{
    return target ? target->total_target_count : 0;
}

bool TargetManager::CheckTargetComplete() const
{
    return target && target->CheckTargetComplete();
}

void TargetManager::AddTargetCount(int increment)
{
    if (target) target->AddTargetCount(increment);
}

void TargetManager::SetTotalTargetCount(int total)
{
    if (target) target->total_target_count = total;
}
