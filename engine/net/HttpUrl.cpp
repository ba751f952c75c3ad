/*
 * Splits a URL with curl's URL parser and keeps the parts that may be logged. Parse reads them one
 * by one through Part, which copies curl's string and frees it, so an HttpUrl holds no curl
 * memory.
 */
#include "engine/net/HttpUrl.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// One part of the URL, or nothing when the URL lacks it.
std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned int flags)
{
    char* raw = nullptr;
    if (curl_url_get(url, part, &raw, flags) != CURLUE_OK || raw == nullptr) return std::nullopt;
    const std::unique_ptr<char, CurlStringDeleter> owned(raw);
    return std::string(raw);
}

} // namespace

std::optional<HttpUrl> HttpUrl::Parse(std::string_view text)
{
    const std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return std::nullopt;
    const std::string copy(text);  // the parser wants a terminated string
    // No flags are given, so the scheme is not guessed: "host/path" is refused here.
    if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return std::nullopt;

    HttpUrl parts;
    parts.scheme = Part(url.get(), CURLUPART_SCHEME, 0).value_or("");
    if (parts.scheme != "http" && parts.scheme != "https") return std::nullopt;
    parts.host = Part(url.get(), CURLUPART_HOST, 0).value_or("");
    if (parts.host.empty()) return std::nullopt;
    // Without a flag asking for the default port, a URL that names no port gives an empty string,
    // not "80" or "443".
    parts.port = Part(url.get(), CURLUPART_PORT, 0).value_or("");
    std::string path = Part(url.get(), CURLUPART_PATH, 0).value_or("");
    parts.path = path.empty() ? std::string(1, '/') : std::move(path);
    return parts;
}

// Host "h", port "8080" and path "/a" give "h:8080/a"; without a port it is "h/a".
std::string HttpUrl::LogName() const
{
    std::string name;
    name.reserve(host.size() + port.size() + path.size() + 1);
    name.append(host);
    if (!port.empty()) name.append(1, ':').append(port);
    name.append(path);
    return name;
}

} // namespace engine
