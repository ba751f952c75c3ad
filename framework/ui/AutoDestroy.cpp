/*
 * Schedules the removal through the world at enable; Hide itself cancels nothing.
 */
#include "framework/ui/AutoDestroy.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void AutoDestroy::OnEnable()
{
    GetWorld().Destroy(&Object(), sec);
}

void AutoDestroy::Hide()
{
    Object().SetActive(false);
}
