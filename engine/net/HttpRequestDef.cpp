/*
 * Names methods for log lines and checks headers character by character, before a transfer joins
 * them into text lines.
 */
#include "engine/net/HttpRequestDef.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

bool IsTokenChar(char c)
{
    if (c >= '0' && c <= '9') return true;
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Tabs and bytes above 127 pass; the refused characters are those that end a line or a C string.
bool IsSafeValueChar(char c) { return c != '\r' && c != '\n' && c != '\0'; }

} // namespace

const char* HttpMethodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    }
    return "GET";
}

bool HasSafeHeaders(const HttpRequestDef& def)
{
    // An empty header list passes, and so does an empty value, but an empty name does not.
    return std::ranges::all_of(def.headers, [](const auto& header) {
        const auto& [name, value] = header;
        return !name.empty() && std::ranges::all_of(name, IsTokenChar)
            && std::ranges::all_of(value, IsSafeValueChar);
    });
}

} // namespace engine
