#pragma once
// A typed reference to a component that reads as empty once the component (or its object)
// is destroyed. Cheap to copy; a handle of a derived type converts to one of its base.

#include "engine/scene/Component.h"
#include "engine/scene/SlotTable.h"

#include <type_traits>

namespace engine {

template <typename T>
class ComponentHandle {
public:
    ComponentHandle() = default;
    ComponentHandle(T* component)  // NOLINT: a pointer converts to its handle
        : id(component ? component->SlotIdentity() : SlotId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    ComponentHandle(const ComponentHandle<U>& other) : id(other.Id()) {}  // NOLINT

    T* Get() const
    {
        // The slot stores the Component base; T is the type it was made from or a base.
        return static_cast<T*>(static_cast<Component*>(ComponentSlots().Get(id)));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ComponentHandle& other) const { return id == other.id; }
    SlotId Id() const { return id; }

private:
    SlotId id;
};

} // namespace engine
