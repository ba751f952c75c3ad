/*
 * Settles an operation once: the client's answer or the caller's cancel, whichever comes first,
 * fills the response, and the later one is dropped.
 */
#include "engine/net/HttpOperation.h"

#include <utility>

namespace engine {

std::shared_ptr<HttpOperation> HttpOperation::Make()
{
    return std::shared_ptr<HttpOperation>(new HttpOperation());
}

void HttpOperation::Cancel()
{
    if (done) return;
    cancelled = true;
    Complete(HttpResponse{.ok = false, .error = "cancelled"});
}

void HttpOperation::Complete(HttpResponse answer)
{
    if (done) return;
    response = std::move(answer);
    done = true;
}

} // namespace engine
