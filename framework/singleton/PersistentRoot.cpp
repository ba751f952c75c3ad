/*
 * Looks up a root object by name in the current world, or creates one that survives scene changes.
 */
#include "framework/singleton/PersistentRoot.h"

#include "engine/scene/World.h"

#include <string>

namespace framework {

engine::SceneObject& FindOrCreatePersistentRoot(std::string_view name)
{
    engine::World& world = engine::World::Current();
    // An object found by name is returned as it is, without being made persistent here.
    if (engine::SceneObject* found = world.Find(name)) return *found;
    engine::SceneObject& root = world.CreateObject(std::string(name));
    world.DontDestroyOnLoad(root);
    return root;
}

} // namespace framework
