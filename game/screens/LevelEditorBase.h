#pragma once
// The economy's settings object: lives cap, regeneration period, first-run gems, shop prices and
// the item table of the level files. One lives for the process (THIS): made from the built-in
// template "LevelEditorBase" as an object kept across scene changes, or, where no world or
// template exists, held here with the authored defaults. Main thread only.

#include "game/core/ItemTable.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneCatalog.h"

#include <memory>
#include <string_view>

class LevelEditorBase : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "LevelEditorBase";

    LevelEditorBase() = default;
    ~LevelEditorBase() override;

    // Registers the template "LevelEditorBase": the settings with the item table of the resource
    // of that name (empty, logged, when the resource cannot be read).
    static void RegisterTemplate(engine::TemplateCatalog& templates);
    // The live settings, made on first call: from the template in the current world, named
    // "LevelEditorBase" and kept across scene changes; without a world or template (logged when
    // a world lacks it), a detached instance with the same defaults and the authored items.
    static LevelEditorBase& CreateFromTemplate();
    // Drops the live settings so the next CreateFromTemplate makes fresh ones (tests, restarts).
    static void Destroy();
    static inline LevelEditorBase* THIS = nullptr;

    // Seconds between two regenerated lives: hours × 3600 + minutes × 60 + seconds.
    [[nodiscard]] float RestLifePeriodSeconds() const;

    // Runs when the object wakes: it becomes THIS, and the cap is fixed at 10 whatever was authored.
    void Awake() override;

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

protected:
    void OnDestroy() override;

private:
    static void LoadItems(LevelEditorBase& settings);

    static inline std::unique_ptr<LevelEditorBase> detached;
};
