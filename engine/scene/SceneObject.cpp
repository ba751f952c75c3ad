/*
 * Maintains the object tree and keeps three things in step with it: ownership, the cached active
 * flag and the component hooks. An object is held either by its parent's child list or by its
 * scene's root list, and moving it transfers that one owning pointer. Changes of activity first
 * update the flags of the whole affected subtree and collect its components, and only then run
 * hooks. World transforms are not cached but computed up the parent chain on each request.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

ObjectHandle::ObjectHandle(const SceneObject* object) : id(object ? object->SlotIdentity() : SlotId{}) {}

SceneObject::SceneObject(World& owner, std::string objectName)
    : world(&owner), name(std::move(objectName)), slot(ObjectSlots().Allocate(this))
{
}

SceneObject::~SceneObject()
{
    // Children go first, then the components, so nothing outlives what it belongs to; every
    // handle reads empty from here on.
    children.clear();
    // The world is told while the component still exists, since the next line frees it.
    for (auto& component : components) world->ForgetComponent(*component);
    components.clear();
    ObjectSlots().Release(slot);
}

void SceneObject::SetLayer(int newLayer)
{
    BUBBLES_ASSERT(newLayer >= 0 && newLayer < 32);
    layer = newLayer;
}

// Only a root carries the scene pointer, so this climbs to the root first; null while that root
// belongs to no scene.
Scene* SceneObject::GetScene() const
{
    const SceneObject* root = this;
    while (root->parent) root = root->parent;
    return root->scene;
}

SceneObject& SceneObject::Root()
{
    SceneObject* root = this;
    while (root->parent) root = root->parent;
    return *root;
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    Component& added = *component;
    // The object and slot must be set before any hook runs, because hooks reach the world through
    // the object and handles through the slot.
    added.object = this;
    added.slot = ComponentSlots().Allocate(&added);
    components.push_back(std::move(component));
    world->RegisterComponent(added);
    // During a build Awake is put off, so it can find objects and components that the builder adds
    // later.
    if (world->IsBuilding()) world->QueueAwake(added);
    else added.RunAwakeAndEnable();
}

void SceneObject::SetActive(bool active)
{
    if (activeSelf == active) return;
    activeSelf = active;
    // Hooks run from these lists rather than during the walk, because a hook may add children or
    // components and so invalidate the vectors being walked.
    std::vector<Component*> enabling;
    std::vector<Component*> disabling;
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : true, enabling, disabling);
    for (Component* component : disabling) component->RunDisable();
    for (Component* component : enabling) component->RunAwakeAndEnable();
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive, std::vector<Component*>& enabling,
                                          std::vector<Component*>& disabling)
{
    const bool nowActive = parentActive && activeSelf;
    // Descendants depend on this object only through this flag, so if it is unchanged the subtree
    // needs no visit. Switching on a child of an inactive parent therefore stops here, with no
    // hooks run.
    if (nowActive == activeInHierarchy) return;
    activeInHierarchy = nowActive;
    for (auto& component : components) {
        if (component->destroyed) continue;
        (nowActive ? enabling : disabling).push_back(component.get());
    }
    for (auto& child : children) child->UpdateActiveInHierarchy(nowActive, enabling, disabling);
}

// Consumes one name per round: "Panel/Title" finds "Panel" among the children, then "Title" among
// that child's. The first match in sibling order wins, without backtracking, and objects awaiting
// destruction are skipped. An empty path returns this object.
SceneObject* SceneObject::FindChild(std::string_view path) const
{
    const SceneObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : at->children) {
            if (!child->destroyRequested && child->name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    for (const SceneObject* at = parent; at; at = at->parent) {
        if (at == &ancestor) return true;
    }
    return false;
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child)
{
    auto found = std::find_if(children.begin(), children.end(), [&](const auto& owned) { return owned.get() == &child; });
    BUBBLES_ASSERT(found != children.end());
    std::unique_ptr<SceneObject> owned = std::move(*found);
    children.erase(found);
    owned->parent = nullptr;
    return owned;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld)
{
    if (newParent == parent) return;
    // A move below itself would form a cycle, which the parent walks could never leave.
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        LogError("cannot move \"", name, "\" under its own descendant");
        return;
    }
    // Placement and scene are read before detaching, which clears the parent or scene pointer they
    // are found through.
    const Transform2D worldBefore = WorldTransform();
    Scene* homeScene = GetScene();

    // This pointer keeps the object alive between leaving the old list and entering the new one.
    std::unique_ptr<SceneObject> self = parent ? parent->DetachChild(*this) : scene->RemoveRoot(*this);
    if (newParent) {
        self->parent = newParent;
        newParent->children.push_back(std::move(self));
    } else {
        homeScene->AddRoot(std::move(self));
    }

    // Solves for the local values that give the old world placement under the new parent: world
    // rotation 90 under a parent at 30 becomes 60, and world scale 6 under scale 2 becomes 3. An
    // axis the parent scales to zero cannot be divided out and gets 0.
    if (keepWorld) {
        const Transform2D parentWorld = parent ? parent->WorldTransform() : Transform2D{};
        local.position = parentWorld.Inverse(worldBefore.position);
        local.rotation = worldBefore.rotation - parentWorld.rotation;
        local.scale = {parentWorld.scale.x != 0 ? worldBefore.scale.x / parentWorld.scale.x : 0,
                       parentWorld.scale.y != 0 ? worldBefore.scale.y / parentWorld.scale.y : 0};
    }

    // The new parent's activity may differ from the old one's, so the move can enable or disable
    // the whole subtree.
    std::vector<Component*> enabling;
    std::vector<Component*> disabling;
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : true, enabling, disabling);
    for (Component* component : disabling) component->RunDisable();
    for (Component* component : enabling) component->RunAwakeAndEnable();
}

namespace {
template <typename Owners>
int IndexIn(const Owners& owners, const SceneObject* object)
{
    for (std::size_t i = 0; i < owners.size(); ++i) {
        if (owners[i].get() == object) return static_cast<int>(i);
    }
    return -1;
}

template <typename Owners>
void MoveTo(Owners& owners, const SceneObject* object, int index)
{
    const int from = IndexIn(owners, object);
    if (from < 0) return;
    const int last = static_cast<int>(owners.size()) - 1;
    // The last index is taken before the erase, so it is also the end position of the shortened
    // list. Moving A to 2 in A, B, C erases it to leave B, C, then inserts at 2 to give B, C, A.
    const int to = std::clamp(index, 0, last);
    auto owned = std::move(owners[static_cast<std::size_t>(from)]);
    owners.erase(owners.begin() + from);
    owners.insert(owners.begin() + to, std::move(owned));
}
} // namespace

int SceneObject::SiblingIndex() const
{
    return parent ? IndexIn(parent->children, this) : (scene ? IndexIn(scene->roots, this) : 0);
}

void SceneObject::SetSiblingIndex(int index)
{
    if (parent) MoveTo(parent->children, this, index);
    else if (scene) MoveTo(scene->roots, this, index);
}

// The oversized index is clamped to the last place by MoveTo.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Recursion ends at the root, whose local values are its world values. With a parent at (10, 0),
// rotated 90 and scaled by 2, a child at (1, 0) lands at (10, 2).
Transform2D SceneObject::WorldTransform() const
{
    if (!parent) return local;
    return Transform2D::Combine(parent->WorldTransform(), local);
}

// Stores the point in the parent's space: world (14, 0) under an unrotated parent at (10, 0) with
// scale 2 becomes local (2, 0).
void SceneObject::SetPosition(Vector2 worldPosition)
{
    local.position = parent ? parent->WorldTransform().Inverse(worldPosition) : worldPosition;
}

void SceneObject::SetRotation(float worldDegrees)
{
    local.rotation = parent ? worldDegrees - parent->Rotation() : worldDegrees;
}

} // namespace engine
