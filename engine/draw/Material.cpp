/*
 * Turns property names into integer ids and looks values up by id, with the caller's fallback for
 * a property that was never set.
 */
#include "engine/draw/Material.h"

namespace engine {

int Material::PropertyToID(std::string_view name)
{
    static std::map<std::string, int, std::less<>> ids;
    auto found = ids.find(name);
    if (found != ids.end()) return found->second;
    // Entries are never removed, so size plus one is always unused; ids start at 1 and are shared
    // by all materials.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

float Material::GetFloat(int id, float fallback) const
{
    auto found = floats.find(id);
    return found == floats.end() ? fallback : found->second;
}

Color Material::GetColor(std::string_view name, Color fallback) const
{
    auto found = colors.find(PropertyToID(name));
    return found == colors.end() ? fallback : found->second;
}

} // namespace engine
