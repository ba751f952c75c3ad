#pragma once
// The names of a C++ type as the system prints them: the full name with its namespaces joined
// by dots ("VeskGames.Thread.MainThreadDispatcher") and the short name without them
// ("MainThreadDispatcher"). Read from the compiler's own signature text, computed once per type.

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

namespace detail {

template <typename T>
constexpr std::string_view RawSignature()
{
    return __PRETTY_FUNCTION__;
}

// "... [with T = ns::Type; ...]" -> "ns::Type"
std::string ExtractTypeName(std::string_view signature);
std::string DotsForColons(std::string_view qualified);
std::string StripNamespaces(std::string_view dotted);

} // namespace detail

// The full dotted name of a type known only at run time (typeid of an object through its base),
// the same text TypeName<T>::Full() gives for that type.
std::string FullTypeName(const std::type_info& type);

template <typename T>
struct TypeName {
    static const std::string& Full()
    {
        static const std::string name = detail::DotsForColons(detail::ExtractTypeName(detail::RawSignature<T>()));
        return name;
    }
    static const std::string& Short()
    {
        static const std::string name = detail::StripNamespaces(Full());
        return name;
    }
};

} // namespace engine
