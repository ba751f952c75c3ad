#pragma once
// The goal holder of the loaded level: its goal kind and, for RescuePets, the goal counter it
// owns. The level model makes a new one for each level it loads. Without a counter (Top, Round
// or an unknown kind) the counts read 0, changes are ignored and the goal is never complete.
// Main thread only.

#include "game/core/Target.h"
#include "game/core/TargetType.h"

#include <memory>

class TargetManager {
public:
    // kind is the MODE number of a level file; any integer is accepted. Top and Round log
    // "Please add some cubs to the level!" since they get no counter.
    explicit TargetManager(int kind);
    TargetManager(const TargetManager&) = delete;
    TargetManager& operator=(const TargetManager&) = delete;

    [[nodiscard]] bool HasTarget() const { return target != nullptr; }
    [[nodiscard]] TargetType GetTarget() const { return targetType; }
    [[nodiscard]] int GetTargetCount() const;
    [[nodiscard]] int GetTotalTargetCount() const;
    [[nodiscard]] bool CheckTargetComplete() const;

    void AddTargetCount(int increment);
    void SetTotalTargetCount(int total);

    std::unique_ptr<Target> target;  // the counter, or none
    TargetType targetType;           // may hold a number that names no member (unknown kinds)
};
