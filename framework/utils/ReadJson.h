#pragma once
// Reads a built-in JSON resource under "Json/" into a record. Main thread.

#include "engine/json/JsonReader.h"
#include "engine/resources/Resources.h"

#include <optional>
#include <string>
#include <string_view>

class ReadJson {
public:
    // nullopt when the resource does not exist or is not valid JSON (logged).
    template <class T>
    static std::optional<T> GetT(std::string_view name)
    {
        const std::string path = "Json/" + std::string(name);
        const std::optional<std::string> text = engine::Resources::LoadText(path);
        if (!text) return std::nullopt;
        std::optional<T> record(std::in_place);
        if (!engine::FromJsonText(*text, *record, path)) return std::nullopt;
        return record;
    }
};
