/*
 * Keeps one settings object reachable through THIS, taken from the world's template when there is
 * one and otherwise built here and owned by detached. Both routes fill the items through
 * LoadItems, and CreateFromTemplate hands the object out after Awake has set THIS. The destructor,
 * OnDestroy and Destroy clear that pointer again, so it does not outlast the object.
 */
#include "game/screens/LevelEditorBase.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <optional>
#include <string>
#include <utility>

LevelEditorBase::~LevelEditorBase()
{
    // An older instance may end after a newer one has claimed THIS; the comparison keeps it from
    // clearing the newer one's pointer.
    if (THIS == this) THIS = nullptr;
}

void LevelEditorBase::LoadItems(LevelEditorBase& settings)
{
    // A table that cannot be read has already been logged by the loader; the economy still runs.
    if (std::optional<ItemTable> table = ItemTable::Load()) settings.items = std::move(*table);
}

void LevelEditorBase::RegisterTemplate(engine::TemplateCatalog& templates)
{
    templates.Register(std::string(TemplatePath), [](engine::SceneObject& root) {
        LoadItems(root.AddComponent<LevelEditorBase>());
    });
}

LevelEditorBase& LevelEditorBase::CreateFromTemplate()
{
    if (THIS) return *THIS;
    if (engine::World::HasCurrent()) {
        engine::World& world = engine::World::Current();
        if (engine::SceneObject* made = world.Instantiate(TemplatePath)) {
            made->SetName(std::string(TemplatePath));
            world.DontDestroyOnLoad(*made);
            if (LevelEditorBase* settings = made->GetComponent<LevelEditorBase>()) {
                // Made inside another build it wakes only when that build ends; waking is
                // idempotent, so the caller gets woken settings either way.
                if (THIS != settings) settings->Awake();
                return *settings;
            }
            engine::LogError("economy: the template \"", TemplatePath, "\" has no settings; the built-in ones are used");
            // Already marked to survive scene changes, the unusable object would linger beside the
            // detached settings if it were not destroyed.
            world.Destroy(made);
        } else {
            engine::LogWarning("economy: no template \"", TemplatePath, "\"; the built-in settings are used");
        }
    }
    auto made = std::make_unique<LevelEditorBase>();
    LoadItems(*made);
    made->Awake();
    // Moving the unique_ptr leaves the object at its address, so the THIS that Awake has just set
    // stays valid.
    detached = std::move(made);
    return *detached;
}

void LevelEditorBase::Destroy()
{
    // The detached instance is excluded because its unique_ptr frees it below; a world destroys
    // the objects it made.
    if (THIS && THIS != detached.get() && !THIS->IsDestroyed()) THIS->GetWorld().Destroy(&THIS->Object());
    THIS = nullptr;
    detached.reset();
}

void LevelEditorBase::Awake()
{
    THIS = this;
    CapOfLife = 10;
}

void LevelEditorBase::OnDestroy()
{
    if (THIS == this) THIS = nullptr;
}

float LevelEditorBase::RestLifePeriodSeconds() const
{
    // With the defaults, 0 h, 15 min and 60 s give 0 + 900 + 60 = 960 seconds.
    return TotalTimeForRestLifeHours * 3600.0f + TotalTimeForRestLifeMin * 60.0f + TotalTimeForRestLifeSec;
}
