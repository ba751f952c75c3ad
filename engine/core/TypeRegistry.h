#pragma once
// Maps type names to the types registered under them, for code that looks a class up by its
// text name. A type is found by its full name first, else by the first type whose short name
// matches. Register at start-up on the main thread.

#include "engine/core/TypeName.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

struct TypeEntry {
    std::string fullName;
    std::string shortName;
    std::type_index type;
};

class TypeRegistry {
public:
    template <typename T>
    static void Register() { Add(TypeName<T>::Full(), TypeName<T>::Short(), std::type_index(typeid(T))); }

    static void Add(std::string fullName, std::string shortName, std::type_index type);
    [[nodiscard]] static std::optional<TypeEntry> Find(std::string_view name);
    static void Clear();
};

} // namespace engine
