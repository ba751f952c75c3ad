/*
 * Turns a name into a record in two steps: the engine's registry gives the C++ type, which then
 * selects the factory.
 */
#include "reward/ReplyTypes.h"

#include <map>
#include <utility>

namespace vesk {

namespace {
std::map<std::type_index, ReplyTypes::Factory>& Factories()
{
    static std::map<std::type_index, ReplyTypes::Factory> factories;
    return factories;
}
} // namespace

void ReplyTypes::Add(std::type_index type, Factory factory) { Factories().insert_or_assign(type, std::move(factory)); }

std::unique_ptr<GCBase> ReplyTypes::Create(std::string_view name)
{
    const std::optional<engine::TypeEntry> entry = engine::TypeRegistry::Find(name);
    if (!entry) return nullptr;
    const auto found = Factories().find(entry->type);
    // The engine may know a name that has no reply factory; that also gives null.
    if (found == Factories().end()) return nullptr;
    return found->second();
}

} // namespace vesk
