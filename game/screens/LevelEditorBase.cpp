#include "game/screens/LevelEditorBase.h"

#include <utility>

LevelEditorBase& LevelEditorBase::CreateFromTemplate()
{
    if (live) return *live;
    auto made = std::make_unique<LevelEditorBase>();
    // A table that cannot be read has already been logged by the loader; the economy still runs.
    if (std::optional<ItemTable> table = ItemTable::Load()) made->items = std::move(*table);
    made->Awake();
    live = std::move(made);
    THIS = live.get();
    return *live;
}

void LevelEditorBase::Destroy()
{
    THIS = nullptr;
    live.reset();
}

float LevelEditorBase::RestLifePeriodSeconds() const
{
    return TotalTimeForRestLifeHours * 3600.0f + TotalTimeForRestLifeMin * 60.0f + TotalTimeForRestLifeSec;
}
