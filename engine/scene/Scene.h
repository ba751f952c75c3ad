#pragma once
// A loaded scene: a name and the root objects it owns. The World keeps the loaded scenes, one
// of them active (new objects go there), and the persistent scene of objects kept across
// scene changes.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string sceneName, bool persistent = false);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name; }
    bool IsPersistent() const { return persistent; }
    std::size_t RootCount() const { return roots.size(); }
    SceneObject* Root(std::size_t index) const { return index < roots.size() ? roots[index].get() : nullptr; }

private:
    friend class World;
    friend class SceneObject;

    void AddRoot(std::unique_ptr<SceneObject> root);
    std::unique_ptr<SceneObject> RemoveRoot(SceneObject& root);

    std::string name;
    bool persistent;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

} // namespace engine
