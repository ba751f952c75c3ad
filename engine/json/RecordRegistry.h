#pragma once
// Maps a record type's name ("AdConfig") to a factory that makes the record with its defaults,
// so documents that name their type can be read without the reader knowing the types.
// Filled at start-up, then only read; main thread.

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RecordRegistry {
public:
    using Factory = std::function<std::unique_ptr<JsonRecord>()>;

    // Registers T under name; a name may be registered once (a second time is a programmer error).
    template <class T>
        requires std::derived_from<T, JsonRecord> && std::default_initializable<T>
    void Register(std::string name)
    {
        Add(std::move(name), [] { return std::unique_ptr<JsonRecord>(std::make_unique<T>()); });
    }
    void Add(std::string name, Factory factory);

    [[nodiscard]] bool Contains(std::string_view name) const;

    // A new record of the type registered as name, read from json (context: the name).
    // nullptr, with a warning, for an unknown name or a json that is not an object.
    [[nodiscard]] std::unique_ptr<JsonRecord> Create(std::string_view name, const Json& json) const;

private:
    std::map<std::string, Factory, std::less<>> factories;
};

} // namespace engine
