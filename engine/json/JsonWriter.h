#pragma once
// Writes records to JSON: the writing visitor handed to Fields(), and ToJson / ToJsonText.
// Fields come out in the order the record names them, base record first. Never throws.

#include "engine/json/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {

template <class T>
Json WriteValue(const T& value);

// A float written through double would show its binary tail (0.1f as 0.10000000149011612);
// the shortest text that reads back as the same float is what a person expects to see.
inline Json WriteFloat(float value)
{
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double wide = static_cast<double>(value);
    std::from_chars(text, written.ptr, wide);
    return wide;
}

} // namespace detail

class JsonWriter {
public:
    explicit JsonWriter(Json& target) : object(target) {}

    template <class T>
    void operator()(std::string_view name, const T& field, NullField nullField = NullField::Write)
    {
        if constexpr (detail::IsOptional<T>) {
            if (!field && nullField == NullField::Skip) return;
        }
        object[std::string(name)] = detail::WriteValue(field);
    }

private:
    Json& object;
};

namespace detail {

template <class T>
Json WriteValue(const T& value)
{
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return WriteValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!std::isfinite(value)) return nullptr;
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (JsonFields<T>) {
        Json object = Json::object();
        JsonWriter writer(object);
        // Fields() is one template for reading and writing, so it cannot be const; the
        // writer only reads the members it is given.
        const_cast<T&>(value).Fields(writer);
        return object;
    } else if constexpr (IsVector<T>) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(WriteValue<typename T::value_type>(element));
        return array;
    } else if constexpr (IsStringMap<T>) {
        Json object = Json::object();
        for (const auto& [key, element] : value) object[key] = WriteValue(element);
        return object;
    } else if constexpr (IsOptional<T>) {
        if (!value) return nullptr;
        return WriteValue(*value);
    } else {
        static_assert(AlwaysFalse<T>, "not a kind of field a JSON record can hold");
    }
}

} // namespace detail

// The record as a JSON object.
template <JsonFields T>
[[nodiscard]] Json ToJson(const T& record)
{
    return detail::WriteValue(record);
}

// The record as JSON text: compact when indent is negative, else indented by that many spaces.
// Bytes that are not UTF-8 are written as U+FFFD rather than failing.
template <JsonFields T>
[[nodiscard]] std::string ToJsonText(const T& record, int indent = -1)
{
    return ToJson(record).dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace engine
