#pragma once
// The event server's stand-in: answers the sink's login at /report/login with the auth record
// and takes batches at /report/batch/event (both also under a doubled slash, as a base URL
// ending in "/" joins them), keeps a journal of what it received, and takes its fault mode from
// POST /control/event. Owned by ServicesServer; its handlers run on the server's threads.

#include "services/AnswerDelay.h"
#include "services/EventFault.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace services {

// One event of an accepted batch.
struct ReceivedEvent {
    std::string deviceUDID;
    std::string eventName;
    std::int64_t clientTime = 0;  // UTC milliseconds, as the client stamped it
    std::string extendParams;     // the parameters as compact JSON
    bool operator==(const ReceivedEvent&) const = default;
};

class EventService {
public:
    EventService();
    EventService(const EventService&) = delete;
    EventService& operator=(const EventService&) = delete;
    ~EventService();

    static constexpr const char* LoginPath = "/report/login";
    static constexpr const char* BatchPath = "/report/batch/event";
    static constexpr const char* ControlPath = "/control/event";
    static constexpr const char* JournalPath = "/control/event/journal";
    // What the login answers until SetAuthRecord says otherwise.
    static constexpr const char* DefaultAuthRecord = R"({"intervalTime":30,"poolSize":30,"loginRetryCount":3,"data":[]})";

    void Register(httplib::Server& server);
    void SetFault(const EventFault& next);
    EventFault Fault() const;
    // The text the login answers in normal mode (any JSON the test wants, even a bad one).
    void SetAuthRecord(std::string text);
    // The text the batch answers in normal mode; {"data":[]} by default.
    void SetBatchReply(std::string text);
    // Answers still being delayed end at once, with 503; later ones are not delayed.
    void Shutdown();

    // Every request to the login path, whatever was answered.
    int LoginAttempts() const;
    // Requests to the batch path, whatever was answered.
    int BatchAttempts() const;
    // The accepted events, each once, in the order they first arrived.
    std::vector<ReceivedEvent> Events() const;
    // Every accepted event as it arrived, a re-sent one again each time.
    std::vector<ReceivedEvent> Deliveries() const;

private:
    enum class Route { Login, Batch };

    void Answer(Route route, const httplib::Request& request, httplib::Response& response);
    void AnswerControl(const httplib::Request& request, httplib::Response& response);
    // False (with a 400 answer) when the body is not a batch record.
    bool Accept(const std::string& body, httplib::Response& response);

    using EventKey = std::tuple<std::string, std::string, std::int64_t, std::string>;

    mutable std::mutex mutex;
    EventFault fault;
    AnswerDelay delay;
    std::string authRecord = DefaultAuthRecord;
    std::string batchReply = R"({"data":[]})";
    int loginAttempts = 0;
    int batchAttempts = 0;
    std::vector<ReceivedEvent> events;
    std::vector<ReceivedEvent> deliveries;
    std::set<EventKey> seen;
};

} // namespace services
