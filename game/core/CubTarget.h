#pragma once
// The goal counter of RescuePets levels: complete once every pet ball of the level is rescued.
// Main thread only.

#include "game/core/Target.h"

class CubTarget : public Target {
public:
    CubTarget() = default;

    [[nodiscard]] bool CheckTargetComplete() const override;
};
