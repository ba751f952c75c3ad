/*
 * Looks up a response header by scanning the list in arrival order.
 */
#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Unsigned char keeps bytes above 127 from reaching std::tolower as negatives, which is
    // undefined.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

} // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoringCase(key, name)) return value;
    }
    // Means absent; a header present without a value gives an empty string.
    return std::nullopt;
}

} // namespace engine
