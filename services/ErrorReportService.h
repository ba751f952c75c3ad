#pragma once
// The error-report server's stand-in: takes framed reports at /QuorvelError (also under a
// doubled slash), keeps the report texts it could unframe, and takes its fault mode from
// POST /control/error (the event server's fault modes). Owned by ServicesServer; its handlers
// run on the server's threads.

#include "services/AnswerDelay.h"
#include "services/EventFault.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace services {

class ErrorReportService {
public:
    static constexpr const char* ReportPath = "/QuorvelError";
    static constexpr const char* ControlPath = "/control/error";
    static constexpr const char* JournalPath = "/control/error/journal";
    static constexpr std::size_t MaxKeptReports = 10000;  // the oldest go first

    ErrorReportService() = default;
    ErrorReportService(const ErrorReportService&) = delete;
    ErrorReportService& operator=(const ErrorReportService&) = delete;

    // The report inside a frame; nothing when the bytes are not a whole frame.
    [[nodiscard]] static std::optional<std::string> Unframe(std::string_view body);

    void Register(httplib::Server& server);
    void SetFault(const EventFault& next);
    // Answers still being delayed end at once; later ones are not delayed.
    void Shutdown();

    // Every request to the report path, whatever was answered.
    [[nodiscard]] int Attempts() const;
    // Requests whose body was not a frame.
    [[nodiscard]] int Malformed() const;
    // The report texts received, oldest first.
    [[nodiscard]] std::vector<std::string> Reports() const;

private:
    void Answer(const httplib::Request& request, httplib::Response& response);

    AnswerDelay delay;
    mutable std::mutex mutex;
    EventFault fault;
    int attempts = 0;
    int malformed = 0;
    std::vector<std::string> reports;
};

} // namespace services
