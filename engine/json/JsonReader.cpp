/*
 * Holds the parts of the reader that do not depend on the field's type: the path used in warnings,
 * and the number checks behind the templates in the header. The checks hand back a value only when
 * it passed, so a rejected one leaves the field as it was.
 */
#include "engine/json/JsonReader.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

// Remembers the length before appending, and the destructor cuts back to it, so scopes must end in
// reverse order of creation.
JsonReader::PathScope::PathScope(std::string& target, std::string_view separator, std::string_view segment)
    : path(target), length(target.size())
{
    path += separator;
    path += segment;
}

JsonReader::PathScope::~PathScope()
{
    path.resize(length);
}

const char* JsonReader::KindName(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer";
    case Json::value_t::number_float: return "float";
    case Json::value_t::string: return "string";
    case Json::value_t::array: return "array";
    case Json::value_t::object: return "object";
    default: return "unsupported value";
    }
}

bool JsonReader::WrongType(std::string_view expected, std::string_view got) const
{
    std::string where = context;
    // An index attaches without a dot: "config" with "[2]" gives "config[2]", with "name" it gives
    // "config.name".
    if (!where.empty() && !path.empty() && path.front() != '[') where += '.';
    where += path;
    if (where.empty()) where = "JSON record";
    LogWarning(where, ": expected ", expected, ", got ", got);
    return false;
}

// TooLarge is returned without a warning, because only the caller knows the target type's range to
// report.
JsonReader::Whole JsonReader::ReadWhole(const Json& value, std::int64_t& asSigned, std::uint64_t& asUnsigned) const
{
    // nlohmann keeps non-negative integers as unsigned; either way they are exact.
    if (value.is_number_unsigned()) {
        asUnsigned = value.get<std::uint64_t>();
        return Whole::Unsigned;
    }
    if (value.is_number_integer()) {
        asSigned = value.get<std::int64_t>();
        return Whole::Signed;
    }
    if (!value.is_number_float()) {
        WrongKind("integer", value);
        return Whole::NotWhole;
    }
    const double number = value.get<double>();
    // Accepts 3.0 as 3 and refuses 3.5; NaN is refused too, as it never equals itself.
    if (number != std::trunc(number)) {
        WrongType("integer", "float with a fraction");
        return Whole::NotWhole;
    }
    // 2^63 and 2^64 are exact as doubles; anything at or past them does not fit.
    if (number >= -9223372036854775808.0 && number < 9223372036854775808.0) {
        asSigned = static_cast<std::int64_t>(number);
        return Whole::Signed;
    }
    // Reached by values from 2^63 up, such as 1e19, which only the unsigned type can hold.
    if (number >= 0 && number < 18446744073709551616.0) {
        asUnsigned = static_cast<std::uint64_t>(number);
        return Whole::Unsigned;
    }
    return Whole::TooLarge;
}

bool JsonReader::ReadNumber(const Json& value, double limit, double& out) const
{
    if (!value.is_number()) return WrongKind("number", value);
    const double number = value.get<double>();
    // Checked while still a double, since narrowing an out-of-range value to float is undefined;
    // 1e39 is refused for a float field.
    if (std::abs(number) > limit) {
        return WrongType("number within float range", Concat(KindName(value), " out of that range"));
    }
    out = number;
    return true;
}

} // namespace engine
