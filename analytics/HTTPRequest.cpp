/*
 * Gathers the parts of a request through the setters; Start then copies them into an engine
 * request definition, which the shared client sends while the calling thread waits. A request that
 * cannot be sent as asked, a transport error and a standard exception all end in Fail, which logs
 * the reason and reports it as a response with status -1. The callback may be empty; then nobody
 * is told of the outcome.
 */
#include "analytics/HTTPRequest.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace VeskGames::Net {
namespace {

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes. A space (0x20)
// becomes %20, not a plus sign.
std::string UrlEncode(const std::string& text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // char may be signed; without this cast a byte above 0x7F could be negative, which isalnum
        // does not allow and which would index Hex out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0xF];
        }
    }
    return encoded;
}

} // namespace

HTTPRequest::HTTPRequest(std::string requestUrl, std::string requestMethod, int timeout, Callback onDone)
    : url(std::move(requestUrl)), method(std::move(requestMethod)), timeoutMs(timeout), callback(std::move(onDone))
{
    // Start compares with upper-case names, so "post" has to become "POST" here.
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

void HTTPRequest::SetPostForm(std::vector<std::pair<std::string, std::string>> pairs)
{
    std::string form;
    for (const auto& [name, value] : pairs) {
        // Each pair adds at least "=", so an empty form means that no pair has been written yet,
        // even if the first has an empty name and value.
        if (!form.empty()) form += '&';
        form += UrlEncode(name) + "=" + UrlEncode(value);
    }
    postBytes.assign(form.begin(), form.end());
    SetHeader("Content-Type", "application/x-www-form-urlencoded");
}

const engine::HttpClient& HTTPRequest::WorkerClient()
{
    // Built by the first call; C++ guarantees that a local static is initialised once even when
    // several worker threads arrive together.
    static const engine::HttpClient client;
    return client;
}

void HTTPRequest::Fail(const std::string& reason) const
{
    engine::LogWarning("Handle Http Callback, code:", ERR_EXCEPTION, " content:", reason);
    if (callback) callback(HTTPResponse{ERR_EXCEPTION, {}, reason});
}

void HTTPRequest::Start()
{
    try {
        if (proxy) {
            Fail("a proxy was asked for and this transport has none");
            return;
        }
        if (method != "GET" && method != "POST") {
            Fail("method " + method + " is not supported");
            return;
        }
        // Filled afresh on each Start, so the Range header added below does not pile up in the
        // headers member. As examples of the time-out rounding, 1500 ms gives 2 seconds and 0
        // gives 1.
        engine::HttpRequestDef def;
        def.method = method == "POST" ? engine::HttpMethod::Post : engine::HttpMethod::Get;
        def.url = url;
        def.headers = headers;
        // Both ends are inclusive in HTTP: SetRange(0, 99) sends "bytes=0-99" and asks for 100
        // bytes.
        if (range) def.headers.emplace_back("Range", engine::Concat("bytes=", range->first, "-", range->second));
        if (def.method == engine::HttpMethod::Post) def.body.assign(postBytes.begin(), postBytes.end());
        // Whole seconds, rounded up, and never "no time-out".
        def.timeoutSeconds = std::max(1, (timeoutMs + 999) / 1000);
        const engine::HttpResponse answer = WorkerClient().SendBlocking(def);
        if (!answer.ok) {
            Fail(answer.error);
            return;
        }
        // The status is handed on as it came; judging it is left to the callback.
        if (callback) callback(HTTPResponse{answer.status, {answer.body.begin(), answer.body.end()}, {}});
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

} // namespace VeskGames::Net
