/*
 * Runs one HTTP request on a curl easy handle, from its options to a logged outcome. The
 * constructor configures the handle and leaves the reason for any refusal in setupError. While
 * curl runs the transfer it calls OnHeader and OnBody with this object's address, and they gather
 * the answer in headers and body. Finish then turns the result into an HttpResponse, going through
 * Fail when curl reports an error. Finish moves the gathered answer out, so a transfer has one
 * answer to give.
 */
#include "engine/net/HttpTransfer.h"

#include "engine/net/HttpUrl.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

namespace engine {

namespace {

// libcurl wants one global initialisation before any handle exists, on one thread; it lasts
// for the process (no cleanup: handles may live until exit).
std::once_flag curlInitOnce;

// The result is a view into the caller's text, so it must be copied before that text goes. Text
// made of blanks alone gives an empty view.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string TooLargeError(std::size_t maxBodyBytes)
{
    return Concat("response body larger than ", maxBodyBytes, " bytes");
}

} // namespace

void InitHttpTransfers()
{
    std::call_once(curlInitOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void HttpTransfer::EasyDeleter::operator()(void* handle) const { curl_easy_cleanup(handle); }
void HttpTransfer::ListDeleter::operator()(curl_slist* list) const { curl_slist_free_all(list); }

// The clock starts before configuration, so reported times include the setup. errorBuffer gets its
// full size here because Configure hands its address to curl, and resizing it later could leave
// curl with a stale pointer.
HttpTransfer::HttpTransfer(const HttpRequestDef& def, const HttpClientSettings& settings)
    : method(def.method),
      logName("(invalid url)"),
      maxBodyBytes(settings.maxBodyBytes),
      started(std::chrono::steady_clock::now()),
      errorBuffer(CURL_ERROR_SIZE, '\0')
{
    InitHttpTransfers();
    setupError = Configure(def, settings);
}

HttpTransfer::~HttpTransfer() = default;

std::string HttpTransfer::Configure(const HttpRequestDef& def, const HttpClientSettings& settings)
{
    // Checked here as well as by curl's protocol list, so a refused URL is never even opened.
    const std::optional<HttpUrl> url = HttpUrl::Parse(def.url);
    if (!url) return "only well-formed http and https URLs are allowed";
    // Set before the header check, so a request refused for its headers is still logged under its
    // host and path.
    logName = url->LogName();
    if (!HasSafeHeaders(def)) return "a request header has an invalid name or a CR or LF in its value";

    easy.reset(curl_easy_init());
    if (!easy) return "could not create a transfer";
    CURL* handle = easy.get();

    curl_slist* list = nullptr;
    for (const auto& [name, value] : def.headers) {
        // curl sends "Name;" as a header with an empty value, whereas "Name:" would remove the
        // header. So X-Flag with "1" becomes "X-Flag: 1", and with "" becomes "X-Flag;".
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(list, line.c_str());
        // A failed append leaves the old list intact, and requestHeaders does not own it yet, so
        // it has to be freed by hand.
        if (!grown) {
            curl_slist_free_all(list);
            return "out of memory for request headers";
        }
        list = grown;
    }
    if (def.method == HttpMethod::Post) {
        // Without this curl waits up to a second for "100 Continue" before sending larger bodies.
        if (curl_slist* grown = curl_slist_append(list, "Expect:")) list = grown;
        // curl labels a POST body as a form unless the header is removed by name.
        if (!def.sendsBodyType) {
            if (curl_slist* grown = curl_slist_append(list, "Content-Type:")) list = grown;
        }
    }
    // curl keeps the pointer to this list without copying it, so the list has to live as long as
    // the transfer runs.
    requestHeaders.reset(list);

    // A request giving 5 gets 5 seconds; one giving 0 or -1 gets the settings' default.
    const long timeout = def.timeoutSeconds > 0 ? def.timeoutSeconds : settings.defaultTimeoutSeconds;
    // One failed option leaves this false for good. The later options are still tried, and the
    // single check at the end refuses the transfer.
    bool set = true;
    set &= curl_easy_setopt(handle, CURLOPT_URL, def.url.c_str()) == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MaxHttpRedirects) == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!settings.caFile.empty()) {
        set &= curl_easy_setopt(handle, CURLOPT_CAINFO, settings.caFile.c_str()) == CURLE_OK;
    }
    set &= curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;  // worker threads
    set &= curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeout) == CURLE_OK;
    // This lets curl refuse a body as soon as the server announces its size. A body of unannounced
    // length is caught by the running count in OnBody.
    set &= curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes)) == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer.data()) == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody) == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_WRITEDATA, this) == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader) == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_HEADERDATA, this) == CURLE_OK;
    set &= curl_easy_setopt(handle, CURLOPT_PRIVATE, this) == CURLE_OK;
    if (requestHeaders) set &= curl_easy_setopt(handle, CURLOPT_HTTPHEADER, requestHeaders.get()) == CURLE_OK;
    if (def.method == HttpMethod::Post) {
        set &= curl_easy_setopt(handle, CURLOPT_POST, 1L) == CURLE_OK;
        // The size must be set before the body: COPYPOSTFIELDS copies at once and would otherwise
        // measure up to the first NUL, cutting a binary body short.
        set &= curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(def.body.size())) == CURLE_OK;
        set &= curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, def.body.c_str()) == CURLE_OK;
    }
    if (!set) return "the transfer could not be configured";
    return {};
}

// Called once for each piece of the body as it arrives. With a limit of 10 and 8 bytes held, a
// piece of 2 is kept, while a piece of 3 makes 11 and ends the transfer.
std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self)
{
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.isBodyTooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self)
{
    const std::size_t bytes = size * count;
    static_cast<HttpTransfer*>(self)->AddHeaderLine(std::string_view(data, bytes));
    return bytes;
}

// Splits at the first colon, so a value may hold more of them: "X-Time: 12:30" gives "X-Time" and
// "12:30". The blank line that ends the headers has no colon and is skipped.
void HttpTransfer::AddHeaderLine(std::string_view line)
{
    if (line.starts_with("HTTP/")) {
        headers.clear();  // a new answer: after a redirect, only the last one's headers count
        return;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
}

double HttpTransfer::ElapsedSeconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// A status such as 404 is still a completed transfer for curl, so it gives ok = true with that
// status; only a curl error leads to Fail.
HttpResponse HttpTransfer::Finish(int code)
{
    const auto result = static_cast<CURLcode>(code);
    if (result != CURLE_OK) {
        if (isBodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) return Fail(TooLargeError(maxBodyBytes));
        // Read through c_str() to stop at the first NUL. The buffer itself is never empty, so
        // testing it directly would hide that curl left no message.
        const std::string message = errorBuffer.c_str();
        return Fail(message.empty() ? curl_easy_strerror(result) : message);
    }
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response{
        .ok = true,
        .status = static_cast<int>(status),
        .body = std::move(body),
        .headers = std::move(headers),
        .seconds = ElapsedSeconds(),
    };
    // The size comes from the response, since body has been moved from by now.
    LogInfo("HTTP ", HttpMethodName(method), " ", logName, " -> ", response.status, ", ",
            response.body.size(), " bytes, ", response.seconds, " s");
    return response;
}

HttpResponse HttpTransfer::Fail(std::string error)
{
    // Status, body and headers keep their defaults, so a part of the answer that arrived before
    // the failure is not passed on.
    HttpResponse response{.ok = false, .error = std::move(error), .seconds = ElapsedSeconds()};
    LogWarning("HTTP ", HttpMethodName(method), " ", logName, " failed after ", response.seconds,
               " s: ", response.error);
    return response;
}

// Makes no response, because HttpOperation::Cancel has already stored one for the caller.
void HttpTransfer::LogCancelled() const
{
    LogInfo("HTTP ", HttpMethodName(method), " ", logName, " cancelled after ", ElapsedSeconds(), " s");
}

} // namespace engine
