/*
 * Fills in a response for each fault but sends nothing itself; the HTTP server does that after the
 * handler returns.
 */
#include "services/FaultAnswers.h"

#include <httplib.h>

namespace services {

void AnswerDroppedConnection(httplib::Response& response)
{
    response.status = 200;
    // Promises 64 bytes, but the provider returns false at its first call, so none of them follow.
    response.set_content_provider(64, JsonType, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

void AnswerShuttingDown(httplib::Response& response)
{
    response.status = 503;
    response.set_content("shutting down\n", "text/plain");
}

} // namespace services
