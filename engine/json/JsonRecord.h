#pragma once
// A record that can be held and read through a base pointer (what RecordRegistry makes), and
// Record<Derived, Base>, which implements it from Derived's Fields(). Chains put the base record
// second: struct AdConfig : Record<AdConfig, BaseConfig>, with AdConfig::Fields calling
// BaseConfig::Fields first.

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

#include <string_view>
#include <type_traits>

namespace engine {

class JsonRecord {
public:
    virtual ~JsonRecord() = default;

    [[nodiscard]] virtual Json ToJson() const = 0;
    // Same rules as engine::FromJson: false only when json is not an object.
    [[nodiscard]] virtual bool FromJson(const Json& json, std::string_view context) = 0;

protected:
    // Records are values; copying is for the concrete types, never through the base.
    JsonRecord() = default;
    JsonRecord(const JsonRecord&) = default;
    JsonRecord& operator=(const JsonRecord&) = default;
};

template <class Derived, class Base = JsonRecord>
class Record : public Base {
    static_assert(std::is_base_of_v<JsonRecord, Base>, "the base of a Record is JsonRecord or another Record");

public:
    [[nodiscard]] Json ToJson() const override { return ::engine::ToJson(static_cast<const Derived&>(*this)); }
    [[nodiscard]] bool FromJson(const Json& json, std::string_view context) override
    {
        return ::engine::FromJson(json, static_cast<Derived&>(*this), context);
    }
};

} // namespace engine
