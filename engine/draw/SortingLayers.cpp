/*
 * Keeps one shared table of layer names in which a name's index is its id. Find does the lookup,
 * IdOf adds a logged fallback to it, and Define swaps in a new table only after checking it.
 */
#include "engine/draw/SortingLayers.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <set>
#include <utility>

namespace engine {

std::vector<std::string> SortingLayers::DefaultNames() { return {"Default", "Ball", "Effect", "UI"}; }

const std::vector<std::string>& SortingLayers::Names() { return table; }

std::optional<int> SortingLayers::Find(std::string_view name)
{
    const auto found = std::find(table.begin(), table.end(), name);
    if (found == table.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - table.begin());
}

int SortingLayers::IdOf(std::string_view name)
{
    if (const std::optional<int> id = Find(name)) {
        return *id;
    }
    LogWarning("SortingLayers: no layer named \"", name, "\"; using \"Default\"");
    return Find("Default").value_or(0);
}

std::string SortingLayers::NameOf(int id)
{
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (id < 0 || static_cast<std::size_t>(id) >= table.size()) {
        return {};
    }
    return table[static_cast<std::size_t>(id)];
}

bool SortingLayers::Define(std::vector<std::string> backToFront)
{
    if (backToFront.empty()) {
        LogError("SortingLayers: a table needs at least one layer");
        return false;
    }
    // A set drops repeats, so {"A", "B", "A"} leaves 2 names against 3 and is rejected.
    const std::set<std::string> distinct(backToFront.begin(), backToFront.end());
    if (distinct.size() != backToFront.size()) {
        LogError("SortingLayers: a table names a layer twice");
        return false;
    }
    // Ids handed out earlier are not remapped: a drawable holding 2 now belongs to whatever layer
    // is third.
    table = std::move(backToFront);
    return true;
}

} // namespace engine
