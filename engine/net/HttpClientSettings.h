#pragma once
// How an HttpClient talks to servers. Certificates and host names are always checked; the only
// TLS setting is which authorities are trusted.

#include <cstddef>
#include <filesystem>

namespace engine {

struct HttpClientSettings {
    std::filesystem::path caFile;                  // PEM authorities; empty: the system's bundle
    int defaultTimeoutSeconds = 30;                // for requests that give none
    std::size_t maxBodyBytes = 16 * 1024 * 1024;   // a larger body fails the request
};

// Redirects followed before a request fails; each hop must stay on http or https.
inline constexpr long MaxHttpRedirects = 5;

} // namespace engine
