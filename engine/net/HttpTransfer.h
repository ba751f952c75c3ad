#pragma once
// One request configured on its own curl easy handle: options, the request headers, and the
// answer as it arrives. Owned by the HttpClient (async) or by one SendBlocking call; curl keeps
// pointers into it, so it never moves. Used by one thread at a time.

#include "engine/net/HttpClientSettings.h"
#include "engine/net/HttpRequestDef.h"
#include "engine/net/HttpResponse.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct curl_slist;

namespace engine {

// Initialises libcurl for the process once; every transfer does it too, and the client calls it
// before creating its multi handle. Thread-safe.
void InitHttpTransfers();

class HttpTransfer {
public:
    HttpTransfer(const HttpRequestDef& def, const HttpClientSettings& settings);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    // Empty when the transfer can run; else why it cannot (it is then never sent).
    const std::string& SetupError() const { return setupError; }
    // The curl easy handle (a CURL*).
    void* Easy() const { return easy.get(); }

    // The response once curl ended the transfer with `code` (a CURLcode); logs the outcome.
    HttpResponse Finish(int code);
    // A response for a transfer that did not run to its end; logs it.
    HttpResponse Fail(std::string error);
    // For a transfer dropped because its caller cancelled it.
    void LogCancelled() const;

private:
    struct EasyDeleter {
        void operator()(void* handle) const;
    };
    struct ListDeleter {
        void operator()(curl_slist* list) const;
    };

    // The curl callbacks; `self` is the transfer.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    std::string Configure(const HttpRequestDef& def, const HttpClientSettings& settings);
    void AddHeaderLine(std::string_view line);
    double ElapsedSeconds() const;

    HttpMethod method;
    std::string logName;
    std::size_t maxBodyBytes;
    std::chrono::steady_clock::time_point started;
    std::unique_ptr<void, EasyDeleter> easy;
    std::unique_ptr<curl_slist, ListDeleter> requestHeaders;
    std::string setupError;
    std::string body;
    HttpHeaders headers;
    bool isBodyTooLarge = false;
    std::string errorBuffer;  // curl writes its message here (CURL_ERROR_SIZE bytes)
};

} // namespace engine
