/*
 * Hides the switch object before requesting the map, and skips whichever of the two is missing.
 */
#include "framework/startup/HomeSwitch.h"

#include "framework/scenes/ScenesLoader.h"

void HomeSwitch::ConfigLoadingHandler(bool _openRed)
{
    if (engine::SceneObject* target = Switch.Get()) target->SetActive(!_openRed);
    if (!_openRed) return;
    if (ScenesLoader* loader = ScenesLoader::Instance()) loader->OpenScene("map");
}
