#pragma once
// The goal counter of a level: rescues so far against rescues needed. Made by the level's goal
// holder (TargetManager) when the level file is read; the rescue flight adds to it, the win
// test and the heads-up display read it. Main thread only.

#include "game/core/ITargetCheck.h"

class Target : public ITargetCheck {
public:
    Target() = default;

    // target_count >= total_target_count, so a total of 0 is complete from the start.
    [[nodiscard]] bool CheckTargetComplete() const override;
    // No upper limit here: the caller adds only while the goal is incomplete.
    virtual void AddTargetCount(int increment);

    int target_count = 0;        // rescues so far
    int total_target_count = 0;  // rescues needed: the pet balls of the level file
};
