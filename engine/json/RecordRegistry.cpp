/*
 * Keeps one factory per record name and builds a record by running its factory first and then
 * reading the JSON over the result.
 */
#include "engine/json/RecordRegistry.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <utility>

namespace engine {

void RecordRegistry::Add(std::string name, Factory factory)
{
    BUBBLES_ASSERT(!name.empty() && factory);
    // emplace leaves an existing entry alone, so a duplicate name keeps the first factory and
    // gives false for the assert below.
    const bool isNew = factories.emplace(std::move(name), std::move(factory)).second;
    BUBBLES_ASSERT(isNew);
}

bool RecordRegistry::Contains(std::string_view name) const
{
    return factories.find(name) != factories.end();
}

std::unique_ptr<JsonRecord> RecordRegistry::Create(std::string_view name, const Json& json) const
{
    const auto found = factories.find(name);
    if (found == factories.end()) {
        LogWarning("no record type is registered as \"", name, '"');
        return nullptr;
    }
    std::unique_ptr<JsonRecord> record = found->second();
    if (!record->FromJson(json, name)) return nullptr;
    return record;
}

} // namespace engine
