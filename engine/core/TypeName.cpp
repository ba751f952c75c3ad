/*
 * Turns the text a compiler gives for a type into dotted names. Static types arrive as a function
 * signature that is cut down to the type, run-time types as a mangled name that is demangled; both
 * then pass through DotsForColons. StripNamespaces looks for dots, so it must run after that step.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::detail {

std::string ExtractTypeName(std::string_view signature)
{
    constexpr std::string_view marker = "T = ";
    const std::size_t start = signature.find(marker);
    if (start == std::string_view::npos) return std::string(signature);
    std::string_view rest = signature.substr(start + marker.size());
    // The type ends at the first ';' or ']' outside template brackets.
    int depth = 0;
    // If no terminator is found, end reaches the size and the whole remainder is the name.
    std::size_t end = 0;
    for (; end < rest.size(); ++end) {
        const char c = rest[end];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && (c == ';' || c == ']')) break;
    }
    return std::string(rest.substr(0, end));
}

std::string DotsForColons(std::string_view qualified)
{
    std::string out;
    out.reserve(qualified.size());
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            out += '.';
            // Skips the second colon of the pair; a single colon is copied unchanged.
            ++i;
        } else {
            out += qualified[i];
        }
    }
    return out;
}

// For "a.b.Box<c.Item>" the dot at index 3 sets nameStart to 4, the dot inside the brackets is
// ignored, and the result is "Box<c.Item>".
std::string StripNamespaces(std::string_view dotted)
{
    // The last dot outside template arguments separates the namespaces from the name.
    int depth = 0;
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < dotted.size(); ++i) {
        const char c = dotted[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (c == '.' && depth == 0) nameStart = i + 1;
    }
    return std::string(dotted.substr(nameStart));
}

} // namespace engine::detail

namespace engine {

std::string FullTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it must be released with free, not delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !demangled) return type.name();
    return detail::DotsForColons(demangled.get());
}

} // namespace engine
