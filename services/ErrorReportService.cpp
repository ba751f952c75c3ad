/*
 * Takes error reports over HTTP, strips their frame and keeps the text in a bounded list. Answer()
 * counts the request and copies the fault under the lock, lets go of it for any wait, and locks
 * again to store the result. Fail and Close leave before the body is looked at, so they raise the
 * attempts but neither the reports nor the malformed count.
 */
#include "services/ErrorReportService.h"

#include "services/FaultAnswers.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

#include <httplib.h>

#include <cstdint>

namespace services {

std::optional<std::string> ErrorReportService::Unframe(std::string_view body)
{
    // Goes through an unsigned byte so that values from 0x80 up do not sign-extend into the higher
    // bits of the length.
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(body[at]); };
    // The long form: 00 00, the whole length as 32-bit big-endian, the report, 00 00.
    if (body.size() >= 8 && byte(0) == 0 && byte(1) == 0) {
        const std::uint32_t length = (std::uint32_t{byte(2)} << 24) | (std::uint32_t{byte(3)} << 16) |
                                     (std::uint32_t{byte(4)} << 8) | std::uint32_t{byte(5)};
        // The length counts the markers and itself: the report "abc" makes a frame of 2 + 4 + 3 +
        // 2 = 11 bytes, so bytes 2 to 5 hold 11 and the text is the 3 bytes from offset 6. A
        // mismatch is not yet a refusal, as the body may still be in the short form.
        if (length == body.size() && byte(body.size() - 2) == 0 && byte(body.size() - 1) == 0) {
            return std::string(body.substr(6, body.size() - 8));
        }
    }
    // The short form: the report and four zero bytes.
    if (body.size() >= 4 && body.substr(body.size() - 4) == std::string_view("\0\0\0\0", 4)) {
        // A body of just four zero bytes is a valid frame with an empty report.
        return std::string(body.substr(0, body.size() - 4));
    }
    return std::nullopt;
}

void ErrorReportService::Register(httplib::Server& server)
{
    // The prefix is a std::string so that + joins it to the path; two C strings could not be
    // added.
    for (const std::string prefix : {"", "/"}) {
        server.Post(prefix + ReportPath,
                    [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); });
    }
    server.Post(ControlPath, [this](const httplib::Request& request, httplib::Response& response) {
        std::string error;
        const std::optional<EventFault> next = ParseEventFault(request.body, error);
        if (!next) {
            engine::LogWarning("error-report service: control refused: ", error);
            response.status = 400;
            response.set_content(error + "\n", "text/plain");
            return;
        }
        SetFault(*next);
        response.set_content(std::string(R"({"mode":")") + std::string(EventModeName(next->mode)) + "\"}",
                             "application/json");
    });
    server.Get(JournalPath, [this](const httplib::Request&, httplib::Response& response) {
        engine::Json journal = engine::Json::array();
        for (const std::string& report : Reports()) journal.push_back(report);
        // Reports are kept as raw bytes and may not be valid UTF-8. The replace handler
        // substitutes such bytes, where the default one would make dump() throw.
        response.set_content(journal.dump(-1, ' ', false, engine::Json::error_handler_t::replace), "application/json");
    });
}

void ErrorReportService::SetFault(const EventFault& next)
{
    const std::lock_guard lock(mutex);
    fault = next;
}

void ErrorReportService::Shutdown() { delay.Shutdown(); }

int ErrorReportService::Attempts() const
{
    const std::lock_guard lock(mutex);
    return attempts;
}

int ErrorReportService::Malformed() const
{
    const std::lock_guard lock(mutex);
    return malformed;
}

std::vector<std::string> ErrorReportService::Reports() const
{
    const std::lock_guard lock(mutex);
    return reports;
}

void ErrorReportService::Answer(const httplib::Request& request, httplib::Response& response)
{
    EventFault now;
    {
        // The lock must end before the wait below, or one delayed report would hold up other
        // reports, SetFault() and the counters.
        const std::lock_guard lock(mutex);
        ++attempts;
        now = fault;
    }
    // After a full wait the request goes on as a normal one and ends in the "ok" answer.
    if (now.mode == EventMode::Delay && !delay.Wait(now.delayMs)) {
        AnswerShuttingDown(response);
        return;
    }
    if (now.mode == EventMode::Fail) {
        response.status = now.status;
        response.set_content("error-report server unavailable\n", "text/plain");
        return;
    }
    if (now.mode == EventMode::Close) {
        AnswerDroppedConnection(response);
        return;
    }
    const std::optional<std::string> report = Unframe(request.body);
    {
        const std::lock_guard lock(mutex);
        if (report) {
            // Room is made before the append, so the list never exceeds MaxKeptReports. Erasing
            // the front shifts the remaining reports, a cost paid only once the list is full.
            if (reports.size() >= MaxKeptReports) reports.erase(reports.begin());
            reports.push_back(*report);
        } else {
            ++malformed;
        }
    }
    if (!report) {
        response.status = 400;
        response.set_content("not a report frame\n", "text/plain");
        return;
    }
    // The client never reads the answer; the other modes still answer what they stand for.
    switch (now.mode) {
    case EventMode::Garbage: response.set_content(GarbagePage, "text/html; charset=utf-8"); break;
    case EventMode::Empty: response.set_content("", "text/plain"); break;
    default: response.set_content("ok", "text/plain"); break;
    }
}

} // namespace services
