#pragma once
// The parts of an http or https URL that may be logged: scheme, host, port and path. The
// query, fragment and user info are left out on purpose, since they may carry ids or tokens.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpUrl {
    std::string scheme;   // "http" or "https", lower case
    std::string host;     // an IPv6 address keeps its brackets
    std::string port;     // empty when the URL names none
    std::string path;     // "/" at least

    // Nothing when the text is not a well-formed URL or its scheme is not http or https.
    [[nodiscard]] static std::optional<HttpUrl> Parse(std::string_view url);

    // "host[:port]/path", for log lines.
    std::string LogName() const;
};

} // namespace engine
