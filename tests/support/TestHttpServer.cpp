/*
 * Runs a local HTTP or HTTPS server on a thread of its own and answers requests with handlers that
 * tests register by path. Start binds the port, launches the thread and returns once the server is
 * running or has ended. Each request is turned into a TestRequest, passed to its handler, and the
 * TestReply is copied into the response. The handler map is shared between test and server
 * threads, so the mutex guards it.
 */
#include "tests/support/TestHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace testing_support {

namespace {

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// Names were lowered when the request was recorded, so the argument must be lower case too. With
// repeated headers the first one wins.
std::optional<std::string> TestRequest::Header(std::string_view lowerCaseName) const
{
    for (const auto& [name, value] : headers) {
        if (name == lowerCaseName) return value;
    }
    return std::nullopt;
}

TestHttpServer::TestHttpServer() : server(std::make_unique<httplib::Server>()) { Start(); }

TestHttpServer::TestHttpServer(const TestTlsFiles& tls)
    : server(std::make_unique<httplib::SSLServer>(tls.certificateFile.c_str(), tls.keyFile.c_str())),
      isTls(true)
{
    Start();
}

TestHttpServer::~TestHttpServer()
{
    // There is a thread to stop only if Start got as far as launching it.
    if (serving.joinable()) {
        server->stop();
        serving.join();
    }
}

std::string TestHttpServer::BaseUrl() const
{
    return std::string(isTls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
}

void TestHttpServer::Handle(std::string path, Handler handler)
{
    const std::lock_guard lock(mutex);
    handlers[std::move(path)] = std::move(handler);
}

void TestHttpServer::Start()
{
    if (!server->is_valid()) return;
    auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        ++requests;
        // The handler is copied under the lock and called outside it, so it may itself call
        // Handle, and a slow one does not block other requests.
        Handler handler;
        {
            const std::lock_guard lock(mutex);
            const auto found = handlers.find(request.path);
            if (found != handlers.end()) handler = found->second;
        }
        if (!handler) {
            response.status = 404;
            return;
        }
        TestRequest seen{.method = request.method, .path = request.path, .body = request.body};
        // The target still carries the query string: "/a?x=1" gives "x=1".
        const auto mark = request.target.find('?');
        if (mark != std::string::npos) seen.query = request.target.substr(mark + 1);
        for (const auto& [name, value] : request.headers) seen.headers.emplace_back(Lower(name), value);
        const TestReply reply = handler(seen);
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name.c_str(), value);
        if (reply.isChunked) {
            // The body is captured by value because the provider runs after this function has
            // returned and reply is gone.
            response.set_chunked_content_provider(reply.contentType, [body = reply.body](std::size_t, httplib::DataSink& sink) {
                sink.write(body.data(), body.size());
                sink.done();
                return true;
            });
        } else {
            response.set_content(reply.body, reply.contentType.c_str());
        }
    };
    server->Get(".*", answer);
    server->Post(".*", answer);
    // Binding before the thread starts makes the port chosen by the system known here.
    const int bound = server->bind_to_any_port("127.0.0.1");
    if (bound <= 0) return;
    serving = std::thread([this] {
        server->listen_after_bind();
        // Set when listening returns, so the wait below also ends if the server never got running.
        hasEnded = true;
    });
    // stop() only works once the loop runs, and the destructor relies on it.
    while (!server->is_running() && !hasEnded) std::this_thread::yield();
    if (!hasEnded) port = bound;
}

} // namespace testing_support
