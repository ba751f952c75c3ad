#pragma once
// HTTP over libcurl for the game. Send() starts a request and returns its operation at once;
// Poll() advances every transfer without blocking and completes operations, once a frame from
// a late hook of the world (Attach). Send, Poll and the operations: main thread only.
// SendBlocking: any thread, for thread-pool work; it waits on its own connection.

#include "engine/net/HttpClientSettings.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequestDef.h"
#include "engine/net/HttpResponse.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class HttpTransfer;
class World;

class HttpClient {
public:
    explicit HttpClient(HttpClientSettings settings = {});
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    // Operations still in flight end with !ok and the error "client closed".
    ~HttpClient();

    // Polls from a late hook of the world, after LateUpdate: a task awaiting a request resumes
    // in the frame after the one in which it completed. The hook removes itself once the client
    // is gone, so either may be destroyed first. Attach once per world.
    void Attach(World& world);

    // Starts the request. One that cannot be sent (not http or https, malformed, unsafe
    // header) is done at once with !ok; nothing goes out for it.
    std::shared_ptr<HttpOperation> Send(HttpRequestDef def);
    // Advances the transfers and completes the finished ones; never blocks.
    void Poll();
    std::size_t PendingCount() const { return pending.size(); }

    // Sends and waits on the calling thread. Thread-safe.
    [[nodiscard]] HttpResponse SendBlocking(const HttpRequestDef& def) const;

    // Trusted authorities for requests started from now on (empty: the system's bundle).
    void SetCaFile(std::filesystem::path caFile);
    HttpClientSettings Settings() const;

private:
    struct MultiDeleter {
        void operator()(void* multi) const;
    };
    struct Pending {
        std::unique_ptr<HttpTransfer> transfer;
        std::shared_ptr<HttpOperation> operation;
    };

    void DropCancelled();
    void CompleteFinished();

    std::unique_ptr<void, MultiDeleter> multi;  // a CURLM*; outlives the transfers
    std::vector<Pending> pending;
    mutable std::mutex settingsMutex;
    HttpClientSettings settings;
    std::shared_ptr<HttpClient*> self;  // the world hooks hold it weakly
};

} // namespace engine
