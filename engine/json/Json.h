#pragma once
// The engine's JSON value (insertion-ordered, so records come out in declaration order) and what
// a record is: a type with `template <class V> void Fields(V& v)` naming its fields in order.

// GCC 12 reports null dereferences inside the library's inlined code that cannot happen (its
// iterators are never null); the library is used unchanged, so the warning is kept off there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <nlohmann/json.hpp>
#pragma GCC diagnostic pop

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

// How an optional field that holds no value is written: as null (the default) or left out.
enum class NullField { Write, Skip };

namespace detail {

// Stands in for the reader and the writer when asking whether a type declares its fields.
struct FieldProbe {
    template <class T>
    void operator()(std::string_view, T&, NullField = NullField::Write) {}
};

// Containers a record field may be, recognised by the reader and the writer alike.
template <class T>
inline constexpr bool IsVector = false;
template <class X, class A>
inline constexpr bool IsVector<std::vector<X, A>> = true;

template <class T>
inline constexpr bool IsStringMap = false;
template <class X, class C, class A>
inline constexpr bool IsStringMap<std::map<std::string, X, C, A>> = true;

template <class T>
inline constexpr bool IsOptional = false;
template <class X>
inline constexpr bool IsOptional<std::optional<X>> = true;

template <class T>
inline constexpr bool AlwaysFalse = false;

} // namespace detail

// A record: `v("name", field)` once per field, base record first. The third argument
// (NullField::Skip) is optional and only changes how an empty std::optional is written.
template <class T>
concept JsonFields = requires(T& record, detail::FieldProbe& probe) { record.Fields(probe); };

} // namespace engine
