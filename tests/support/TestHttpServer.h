#pragma once
// A small HTTP or HTTPS server on a free loopback port for client tests, answering each path
// with a handler the test gives; requests to other paths get 404. Handlers run on the server's
// threads. Stopped in the destructor.

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

using TestHeaders = std::vector<std::pair<std::string, std::string>>;

struct TestRequest {
    std::string method;
    std::string path;
    std::string query;       // the raw query string, without '?'
    std::string body;
    TestHeaders headers;     // as received, names in lower case
    std::optional<std::string> Header(std::string_view lowerCaseName) const;
};

struct TestReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    TestHeaders headers;
    bool isChunked = false;  // sent without a Content-Length
};

struct TestTlsFiles {
    std::filesystem::path certificateFile;  // PEM, may hold the chain
    std::filesystem::path keyFile;          // PEM
};

class TestHttpServer {
public:
    using Handler = std::function<TestReply(const TestRequest&)>;

    TestHttpServer();                                 // http
    explicit TestHttpServer(const TestTlsFiles& tls);  // https
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;
    ~TestHttpServer();

    bool IsRunning() const { return port != 0; }
    int Port() const { return port; }
    // "http://127.0.0.1:<port>" (or https).
    std::string BaseUrl() const;
    // Requests received so far, on any path.
    int RequestCount() const { return requests; }

    // Answers GET and POST on the exact path; may be called while the server runs.
    void Handle(std::string path, Handler handler);

private:
    void Start();

    std::unique_ptr<httplib::Server> server;
    bool isTls = false;
    mutable std::mutex mutex;
    std::map<std::string, Handler> handlers;
    std::atomic<int> requests = 0;
    std::atomic<bool> hasEnded = false;
    std::thread serving;
    int port = 0;
};

} // namespace testing_support
