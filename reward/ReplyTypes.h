#pragma once
// The reply record types by name, so a queued reply tagged "vesk.GCLogin" can be decoded into a
// GCLogin. Names are looked up through engine::TypeRegistry: full name first, then short name.
// Register at start-up (or in a test) on the main thread.

#include "reward/GCBase.h"

#include "engine/core/TypeRegistry.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

namespace vesk {

class ReplyTypes {
public:
    using Factory = std::function<std::unique_ptr<GCBase>()>;

    template <class T>
        requires std::derived_from<T, GCBase> && std::default_initializable<T>
    static void Register()
    {
        engine::TypeRegistry::Register<T>();
        Add(std::type_index(typeid(T)), [] { return std::unique_ptr<GCBase>(std::make_unique<T>()); });
    }

    // A new reply record with its defaults for the type registered under name; nullptr when no
    // reply type has that name.
    [[nodiscard]] static std::unique_ptr<GCBase> Create(std::string_view name);

private:
    static void Add(std::type_index type, Factory factory);
};

} // namespace vesk
