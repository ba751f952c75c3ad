/*
 * Registers the object in Start, before which this component protects nothing.
 */
#include "framework/ui/DontDestroy.h"

#include "engine/scene/World.h"

void DontDestroy::Start()
{
    GetWorld().DontDestroyOnLoad(Object());
}
