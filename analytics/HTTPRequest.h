#pragma once
// One HTTP request made from a worker thread: Start sends it and waits on the calling thread,
// then calls back with the answer. Any failure calls back with ERR_EXCEPTION and the reason.
// Requests share one client made for worker threads, so none depends on the game's own.

#include "engine/net/HttpRequestDef.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class HttpClient;
}

namespace VeskGames::Net {

struct HTTPResponse {
    int statusCode = 0;
    std::vector<std::uint8_t> responseBytes;
    std::string error;
};

class HTTPRequest {
public:
    static constexpr int ERR_EXCEPTION = -1;
    using Callback = std::function<void(const HTTPResponse&)>;

    HTTPRequest(std::string url, std::string method, int timeoutMs, Callback callback);

    void SetHeader(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
    // Asks a proxy to carry the request; our transport has none, so such a request fails
    // rather than leave by another route than the caller chose.
    void SetProxy(std::string proxyUrl) { proxy = std::move(proxyUrl); }
    // Bytes from..to of the answer (a Range header).
    void SetRange(std::int64_t from, std::int64_t to) { range = std::pair{from, to}; }
    void SetPostData(std::vector<std::uint8_t> bytes) { postBytes = std::move(bytes); }
    // Form pairs, sent URL-encoded.
    void SetPostForm(std::vector<std::pair<std::string, std::string>> pairs);

    // Sends and waits on this thread; the callback runs here too.
    void Start();

    // The client all worker requests share; lives until the process ends.
    static const engine::HttpClient& WorkerClient();

private:
    void Fail(const std::string& reason) const;

    std::string url;
    std::string method;
    int timeoutMs;
    Callback callback;
    engine::HttpHeaders headers;
    std::optional<std::string> proxy;
    std::optional<std::pair<std::int64_t, std::int64_t>> range;
    std::vector<std::uint8_t> postBytes;
};

} // namespace VeskGames::Net
