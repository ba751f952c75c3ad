#pragma once
// An object of the scene graph: a name, a tag, a layer, an active flag, a place in the tree
// with a 2D transform, and the components that give it behaviour. Its parent (or, for a root,
// its scene) owns it; everything else refers to it through an ObjectHandle. Created and
// destroyed through the World; destruction takes effect at the end of the frame.

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SlotTable.h"
#include "engine/scene/Transform2D.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class World;

class SceneObject {
public:
    SceneObject(World& world, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    // Identity.
    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag) { tag = std::move(newTag); }
    bool CompareTag(std::string_view other) const { return tag == other; }
    int Layer() const { return layer; }
    void SetLayer(int newLayer);  // 0 to 31
    ObjectHandle Handle() const { return ObjectHandle(slot); }
    SlotId SlotIdentity() const { return slot; }
    World& GetWorld() const { return *world; }
    Scene* GetScene() const;
    bool IsDestroyed() const { return destroyRequested; }

    // Activity: an object is active in the hierarchy when it and all its ancestors are.
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // The tree. Children are kept in sibling order (drawing and layout follow it).
    SceneObject* Parent() const { return parent; }
    SceneObject& Root();
    std::size_t ChildCount() const { return children.size(); }
    SceneObject* Child(std::size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
    // A direct child by name, or a path of names separated by '/'.
    SceneObject* FindChild(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;
    // Moves under a new parent (nullptr: a root of its current scene). With keepWorld the
    // object stays where it is on screen; otherwise its local values are kept.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // The transform. Local values are relative to the parent; world values to the scene.
    const Transform2D& Local() const { return local; }
    Vector2 LocalPosition() const { return local.position; }
    void SetLocalPosition(Vector2 position) { local.position = position; }
    float LocalRotation() const { return local.rotation; }
    void SetLocalRotation(float degrees) { local.rotation = degrees; }
    Vector2 LocalScale() const { return local.scale; }
    void SetLocalScale(Vector2 scale) { local.scale = scale; }
    Transform2D WorldTransform() const;
    Vector2 Position() const { return WorldTransform().position; }
    void SetPosition(Vector2 worldPosition);
    float Rotation() const { return WorldTransform().rotation; }
    void SetRotation(float worldDegrees);
    Vector2 LossyScale() const { return WorldTransform().scale; }
    Vector2 TransformPoint(Vector2 localPoint) const { return WorldTransform().Apply(localPoint); }
    Vector2 InverseTransformPoint(Vector2 worldPoint) const { return WorldTransform().Inverse(worldPoint); }

    // Components, in the order they were added.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *owned;
        Attach(std::move(owned));
        return added;
    }
    template <typename T>
    T* GetComponent() const
    {
        for (const auto& component : components) {
            if (component->destroyRequested) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (component->destroyRequested) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        }
        return found;
    }
    // Calls fn for each live component of type T, in order, without building a list (for the
    // per-frame walks). fn must not add or remove components of this object.
    template <typename T, typename Fn>
    void ForEachComponent(Fn&& fn) const
    {
        for (const auto& component : components) {
            if (component->destroyRequested) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) fn(*typed);
        }
    }
    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const SceneObject* at = this; at; at = at->parent) {
            if (T* found = at->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components.size(); }
    Component* ComponentAt(std::size_t index) const { return components[index].get(); }

private:
    friend class World;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive, std::vector<Component*>& enabling,
                                 std::vector<Component*>& disabling);
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);

    World* world;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;
    SceneObject* parent = nullptr;
    Scene* scene = nullptr;  // the scene of a root; children ask their root
    Transform2D local;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    SlotId slot;
};

} // namespace engine
