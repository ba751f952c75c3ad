/*
 * Moves a component through its lifecycle by checking and setting flags around each hook.
 * Enabling, activation and teardown all go through the Run methods, so a repeated call finds its
 * flag already set and does nothing. Tasks run in the world's scheduler and are stopped from here.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

const std::string& Component::ObjectName() const { return object->Name(); }

World& Component::GetWorld() const { return object->GetWorld(); }

bool Component::IsActiveAndEnabled() const
{
    return enabled && awoken && !destroyed && object->IsActiveInHierarchy();
}

bool Component::IsDestroyed() const { return destroyRequested || object->IsDestroyed(); }

void Component::SetEnabled(bool enable)
{
    if (enabled == enable) return;
    enabled = enable;
    if (enable) RunAwakeAndEnable();
    else RunDisable();
}

TaskId Component::StartTask(Task task) { return GetWorld().Tasks().Start(*this, std::move(task)); }

void Component::StopTask(TaskId id) { GetWorld().Tasks().Stop(id); }

void Component::StopAllTasks()
{
    if (runningTasks > 0) GetWorld().Tasks().StopAllOf(*this);
}

void Component::RunAwakeAndEnable()
{
    if (destroyed || !object->IsActiveInHierarchy()) return;
    World& world = GetWorld();
    if (world.IsBuilding()) return;  // the build wakes everything it added when it ends
    if (!awoken) {
        // Set before the hook, so toggling the component inside Awake cannot enter Awake again.
        awoken = true;
        Awake();
        // Awake may have deactivated or destroyed the object, so OnEnable needs a fresh check.
        if (destroyed || !object->IsActiveInHierarchy()) return;
    }
    if (enabled && !onEnableCalled) {
        onEnableCalled = true;
        OnEnable();
        // Enabling again before Start ran can queue it twice; RunStart ignores the extra entry.
        if (!started) world.QueueStart(*this);
    }
}

void Component::RunDisable()
{
    if (onEnableCalled) {
        onEnableCalled = false;
        OnDisable();
    }
    StopAllTasks();
}

void Component::RunStart()
{
    if (started || !IsActiveAndEnabled()) return;
    started = true;
    Start();
}

void Component::RunDestroy()
{
    if (destroyed) return;
    RunDisable();
    if (awoken) OnDestroy();
    // Catches tasks that OnDestroy itself started.
    StopAllTasks();
    destroyed = true;
}

} // namespace engine
