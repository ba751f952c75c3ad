#pragma once
// A reference to a SceneObject that reads as empty once the object is destroyed.
// Cheap to copy. Keep this, never a pointer, when a reference must outlive the frame.

#include "engine/scene/SlotTable.h"

namespace engine {

class SceneObject;

class ObjectHandle {
public:
    ObjectHandle() = default;
    explicit ObjectHandle(SlotId slotId) : id(slotId) {}
    ObjectHandle(const SceneObject* object);  // NOLINT: a pointer converts to its handle

    SceneObject* Get() const { return static_cast<SceneObject*>(ObjectSlots().Get(id)); }
    SceneObject* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectHandle& other) const { return id == other.id; }

private:
    SlotId id;
};

} // namespace engine
