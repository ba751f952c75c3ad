#pragma once
// One request sent through HttpClient::Send: shared by the client, which completes it from
// Poll, and the caller, which checks IsDone() or awaits it (WaitForRequest). Main thread only.

#include "engine/net/HttpResponse.h"

#include <memory>

namespace engine {

class HttpOperation {
public:
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;

    bool IsDone() const { return done; }
    bool IsCancelled() const { return cancelled; }
    // The answer once IsDone(); an empty, not-ok response before.
    const HttpResponse& Response() const { return response; }

    // Ends the operation at once with !ok and the error "cancelled"; the client drops the
    // transfer at its next Poll. Does nothing once the operation is done.
    void Cancel();

private:
    friend class HttpClient;
    HttpOperation() = default;
    static std::shared_ptr<HttpOperation> Make();

    // Ignored when the operation is already done (a cancel came first).
    void Complete(HttpResponse answer);

    bool done = false;
    bool cancelled = false;
    HttpResponse response;
};

} // namespace engine
