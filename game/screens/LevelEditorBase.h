#pragma once
// The economy's settings object: lives cap, regeneration period, first-run gems, shop prices and
// the item table of the level files. Made once from the built-in template and kept for the
// process (THIS); main thread only.

#include "game/core/ItemTable.h"

#include <memory>

class LevelEditorBase {
public:
    LevelEditorBase() = default;
    LevelEditorBase(const LevelEditorBase&) = delete;
    LevelEditorBase& operator=(const LevelEditorBase&) = delete;

    // The live settings, made from the template "LevelEditorBase" on first call; its item table
    // comes from the resource of that name (empty, logged, when the resource cannot be read).
    static LevelEditorBase& CreateFromTemplate();
    // Drops the live settings so the next CreateFromTemplate makes fresh ones (tests, restarts).
    static void Destroy();
    static inline LevelEditorBase* THIS = nullptr;

    // Seconds between two regenerated lives: hours × 3600 + minutes × 60 + seconds.
    [[nodiscard]] float RestLifePeriodSeconds() const;

    // Runs when the object wakes: the cap is fixed at 10 whatever was authored.
    void Awake() { CapOfLife = 10; }

    bool showPopupScores = false;
    int CapOfLife = 20;
    float TotalTimeForRestLifeHours = 0.0f;
    float TotalTimeForRestLifeMin = 15.0f;
    float TotalTimeForRestLifeSec = 60.0f;
    int CostIfRefill = 12;
    int FirstGems = 20;
    int FailedCost = 0;
    int ExtraFailedMoves = 5;
    int ExtraFailedSecs = 30;
    ItemTable items;

private:
    static inline std::unique_ptr<LevelEditorBase> live;
};
