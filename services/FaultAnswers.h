#pragma once
// The broken answers the services' fault modes share: a page that is not the record, a
// connection dropped part-way, and the answer of a wait cut short by shutdown. Any thread.

namespace httplib {
struct Response;
} // namespace httplib

namespace services {

inline constexpr const char* JsonType = "application/json; charset=utf-8";

// What a misconfigured proxy in front of a server answers, with status 200.
inline constexpr const char* GarbagePage =
    "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n"
    "<body><h1>Bad Gateway</h1><p>The upstream server did not answer.</p></body></html>\n";

// Headers go out, then the connection ends before the promised body.
void AnswerDroppedConnection(httplib::Response& response);
// 503 "shutting down", for an answer whose delay the shutdown ended.
void AnswerShuttingDown(httplib::Response& response);

} // namespace services
