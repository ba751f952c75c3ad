/*
 * Holds a scene's root objects, setting each root's back pointer on entry and clearing it on exit.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string sceneName, bool isPersistent) : name(std::move(sceneName)), persistent(isPersistent) {}

// Defined here because destroying the roots needs the complete SceneObject type.
Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<SceneObject> root)
{
    root->scene = this;
    roots.push_back(std::move(root));
}

// Passes ownership to the caller; null when the object is not a root here.
std::unique_ptr<SceneObject> Scene::RemoveRoot(SceneObject& root)
{
    auto found = std::find_if(roots.begin(), roots.end(), [&](const auto& owned) { return owned.get() == &root; });
    if (found == roots.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*found);
    roots.erase(found);
    owned->scene = nullptr;
    return owned;
}

} // namespace engine
