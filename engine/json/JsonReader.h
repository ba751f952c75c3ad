#pragma once
// Reads records from JSON, tolerating bad data: the reading visitor handed to Fields(), and
// FromJson / FromJsonText. Absent keys keep the field's value, unknown keys are ignored, a value
// of the wrong type keeps the field's value and logs one warning with its path. Never throws.

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonText.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class JsonReader {
public:
    // context names the document in warnings ("config" gives "config.adUnits[2].weight").
    explicit JsonReader(std::string_view documentName) : context(documentName) {}

    // One field of the record being read. A null for a field that is not optional (or raw Json)
    // counts as absent: documents written by other programs often say null for "no value".
    template <class T>
    void operator()(std::string_view name, T& field, NullField = NullField::Write)
    {
        const auto found = object->find(std::string(name));
        if (found == object->end()) return;
        if (found->is_null() && !detail::IsOptional<T> && !std::is_same_v<T, Json>) return;
        const PathScope scope(path, path.empty() ? "" : ".", name);
        Read(*found, field);
    }

    // Reads value into out. On a wrong type logs one warning, leaves out as it was and returns
    // false. Records are read into in place (fields not present keep their values); vectors and
    // maps are replaced by what was read.
    template <class T>
    bool Read(const Json& value, T& out);

private:
    // Appends a path segment for as long as it lives.
    class PathScope {
    public:
        PathScope(std::string& target, std::string_view separator, std::string_view segment);
        ~PathScope();
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        std::string& path;
        std::size_t length;
    };

    static const char* KindName(const Json& value);
    // Logs "<context>.<path>: expected <expected>, got <got>" and returns false.
    bool WrongType(std::string_view expected, std::string_view got) const;
    bool WrongKind(std::string_view expected, const Json& value) const { return WrongType(expected, KindName(value)); }
    // A number that fits in ±limit; the float kinds share this.
    bool ReadNumber(const Json& value, double limit, double& out) const;

    // What a JSON value is as an integer; warns itself for NotWhole.
    enum class Whole { Signed, Unsigned, TooLarge, NotWhole };
    Whole ReadWhole(const Json& value, std::int64_t& asSigned, std::uint64_t& asUnsigned) const;

    template <class T>
    bool ReadInteger(const Json& value, T& out) const
    {
        std::int64_t asSigned = 0;
        std::uint64_t asUnsigned = 0;
        switch (ReadWhole(value, asSigned, asUnsigned)) {
        case Whole::Signed:
            if (!std::in_range<T>(asSigned)) break;
            out = static_cast<T>(asSigned);
            return true;
        case Whole::Unsigned:
            if (!std::in_range<T>(asUnsigned)) break;
            out = static_cast<T>(asUnsigned);
            return true;
        case Whole::TooLarge: break;
        case Whole::NotWhole: return false;
        }
        return WrongType(Concat("integer from ", +std::numeric_limits<T>::min(), " to ", +std::numeric_limits<T>::max()),
                         Concat(KindName(value), " out of that range"));
    }

    template <class T>
    bool ReadFloat(const Json& value, T& out) const
    {
        double number = 0;
        if (!ReadNumber(value, static_cast<double>(std::numeric_limits<T>::max()), number)) return false;
        out = static_cast<T>(number);
        return true;
    }

    std::string context;
    std::string path;
    const Json* object = nullptr;  // the object whose fields are being read
};

template <class T>
bool JsonReader::Read(const Json& value, T& out)
{
    if constexpr (std::is_same_v<T, Json>) {
        out = value;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return WrongKind("boolean", value);
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(value, number)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(value, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloat(value, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return WrongKind("string", value);
        out = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (JsonFields<T>) {
        if (!value.is_object()) return WrongKind("object", value);
        const Json* outer = std::exchange(object, &value);
        out.Fields(*this);
        object = outer;
        return true;
    } else if constexpr (detail::IsVector<T>) {
        if (!value.is_array()) return WrongKind("array", value);
        T elements;
        elements.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            const PathScope scope(path, "", Concat('[', i, ']'));
            typename T::value_type element{};
            if (Read(value[i], element)) elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    } else if constexpr (detail::IsStringMap<T>) {
        if (!value.is_object()) return WrongKind("object", value);
        T elements;
        for (const auto& [key, item] : value.items()) {
            const PathScope scope(path, "", Concat('[', Json(key).dump(-1, ' ', false, Json::error_handler_t::replace), ']'));
            typename T::mapped_type element{};
            if (Read(item, element)) elements.insert_or_assign(key, std::move(element));
        }
        out = std::move(elements);
        return true;
    } else if constexpr (detail::IsOptional<T>) {
        if (value.is_null()) {
            out.reset();
            return true;
        }
        if (out) return Read(value, *out);
        typename T::value_type inner{};
        if (!Read(value, inner)) return false;
        out = std::move(inner);
        return true;
    } else {
        static_assert(detail::AlwaysFalse<T>, "not a kind of field a JSON record can hold");
    }
}

// Reads json into record. False (with one warning, record untouched) only when json is not an
// object; bad fields inside are tolerated as described above.
template <JsonFields T>
[[nodiscard]] bool FromJson(const Json& json, T& record, std::string_view context = "")
{
    JsonReader reader(context);
    return reader.Read(json, record);
}

// A record with its defaults, then whatever the text gives; nullopt when the text does not parse
// (the parser's message is logged with the context) or is not a JSON object.
template <JsonFields T>
[[nodiscard]] std::optional<T> FromJsonText(std::string_view text, std::string_view context = "")
{
    const std::optional<Json> json = ParseJson(text, context);
    if (!json) return std::nullopt;
    std::optional<T> record(std::in_place);
    if (!FromJson(*json, *record, context)) return std::nullopt;
    return record;
}

// Writes the values the text gives into an existing record; false, record untouched, when the
// text does not parse or is not a JSON object.
template <JsonFields T>
[[nodiscard]] bool FromJsonText(std::string_view text, T& record, std::string_view context = "")
{
    const std::optional<Json> json = ParseJson(text, context);
    return json && FromJson(*json, record, context);
}

} // namespace engine
