#pragma once
// The names of a C++ type as the system prints them: the full name with its namespaces joined
// by dots ("VeskGames.Thread.MainThreadDispatcher") and the short name without them
// ("MainThreadDispatcher"). Read from the compiler's own signature text, computed once per type.

#include <string>
#include <string_view>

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
