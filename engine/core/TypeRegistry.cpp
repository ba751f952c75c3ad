/*
 * Keeps the registered types in one list, in registration order, and searches it linearly without
 * a lock.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
std::vector<TypeEntry>& Entries()
{
    static std::vector<TypeEntry> entries;
    return entries;
}
} // namespace

void TypeRegistry::Add(std::string fullName, std::string shortName, std::type_index type)
{
    for (const TypeEntry& entry : Entries()) {
        // Registering a type again keeps its first entry and names.
        if (entry.type == type) return;
    }
    Entries().push_back({std::move(fullName), std::move(shortName), type});
}

std::optional<TypeEntry> TypeRegistry::Find(std::string_view name)
{
    for (const TypeEntry& entry : Entries()) {
        if (entry.fullName == name) return entry;
    }
    // Runs only after the whole list had no full match, so an earlier short name cannot hide a
    // later full name.
    for (const TypeEntry& entry : Entries()) {
        if (entry.shortName == name) return entry;
    }
    return std::nullopt;
}

void TypeRegistry::Clear() { Entries().clear(); }

} // namespace engine
