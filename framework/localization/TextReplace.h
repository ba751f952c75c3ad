#pragma once
// Plain text replacement shared by the string tables. Stateless.

#include <string>
#include <string_view>

namespace framework {

// Every occurrence of `from` (not empty) replaced by `to`, scanning left to right.
inline std::string ReplaceAll(const std::string& text, std::string_view from, std::string_view to)
{
    if (from.empty()) return text;
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string::npos; found = text.find(from, start)) {
        result.append(text, start, found - start);
        result.append(to);
        start = found + from.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

// The two-character sequence backslash, n turned into a line break.
inline std::string WithLineBreaks(const std::string& text)
{
    return ReplaceAll(text, "\\n", "\n");
}

} // namespace framework
