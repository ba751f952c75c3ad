#pragma once
// What to send: method, URL, headers in the order given, body and a time-out. A plain value;
// the client copies it, so the caller may drop it once Send returns.

#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequestDef {
    HttpMethod method = HttpMethod::Get;
    std::string url;           // http:// or https:// only
    HttpHeaders headers;       // names and values without CR or LF
    std::string body;          // sent with POST; ignored for GET
    int timeoutSeconds = 0;    // whole transfer; 0 or less: the client's default (30 s)
    bool sendsBodyType = true; // false: a POST goes without any Content-Type header
};

const char* HttpMethodName(HttpMethod method);

// Whether every header has a token name and a value free of CR, LF and NUL, so no value can
// smuggle an extra header or a second request onto the wire.
bool HasSafeHeaders(const HttpRequestDef& def);

} // namespace engine
