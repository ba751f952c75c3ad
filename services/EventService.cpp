/*
 * Plays the event server: login and batch posts share Answer(), which counts the request, copies
 * the fault, applies any delay or refusal, records a batch and then sends the possibly spoiled
 * reply. Accept() keeps two lists, one with every delivery and one with each distinct event once,
 * so a test can tell a resend from a new event. The mutex guards the fault, counters, reply texts
 * and lists; it is released before any wait. The getters return copies, which stay valid while
 * requests go on.
 */
#include "services/EventService.h"

#include "services/FaultAnswers.h"

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"

#include <httplib.h>

#include <optional>
#include <utility>

namespace services {

namespace {

// Well-formed JSON on purpose: it gets through a parser, so only a client's checks of the member
// types can catch it.
constexpr const char* WrongTypeRecord = R"({"intervalTime":"soon","poolSize":[30],"loginRetryCount":true,"data":{"id":"x"}})";

std::string FaultJson(const EventFault& fault)
{
    return engine::Concat(R"({"mode":")", EventModeName(fault.mode), R"(","status":)", fault.status,
                          R"(,"delayMs":)", fault.delayMs, "}");
}

// The events of a batch record; nothing when the body is not one.
std::optional<std::vector<ReceivedEvent>> ParseBatch(const std::string& body)
{
    const std::optional<engine::Json> record = engine::ParseJson(body, "event batch");
    if (!record || !record->is_object()) return std::nullopt;
    const auto udid = record->find("deviceUDID");
    const auto batch = record->find("batchTrackData");
    if (udid == record->end() || !udid->is_string() || batch == record->end() || !batch->is_array()) {
        return std::nullopt;
    }
    // A batch is taken whole or not at all: if the third item is bad, the two already gathered are
    // dropped with the list.
    std::vector<ReceivedEvent> received;
    for (const engine::Json& item : *batch) {
        if (!item.is_object()) return std::nullopt;
        const auto name = item.find("eventName");
        const auto time = item.find("clientTime");
        const auto params = item.find("extendParams");
        // The time must be a JSON integer; 1.5 or "15" refuses the batch. extendParams is optional
        // and may be of any type.
        if (name == item.end() || !name->is_string() || time == item.end() || !time->is_number_integer()) {
            return std::nullopt;
        }
        // Absent parameters become "{}", the same text as an explicit empty object, so the two
        // count as one event later. Dumping also evens out spacing: {"a": 1} and {"a":1} give the
        // same text.
        const std::string paramsText = params == item.end() ? "{}" : params->dump();
        received.push_back({udid->get<std::string>(), name->get<std::string>(), time->get<std::int64_t>(), paramsText});
    }
    return received;
}

} // namespace

EventService::EventService() = default;

EventService::~EventService() = default;

void EventService::Register(httplib::Server& server)
{
    for (const std::string prefix : {"", "/"}) {
        server.Post(prefix + LoginPath, [this](const httplib::Request& request, httplib::Response& response) {
            Answer(Route::Login, request, response);
        });
        server.Post(prefix + BatchPath, [this](const httplib::Request& request, httplib::Response& response) {
            Answer(Route::Batch, request, response);
        });
    }
    server.Post(ControlPath, [this](const httplib::Request& request, httplib::Response& response) {
        AnswerControl(request, response);
    });
    server.Get(JournalPath, [this](const httplib::Request&, httplib::Response& response) {
        engine::Json journal = engine::Json::array();
        // Lists the distinct events, not the deliveries, and leaves out the device and the
        // parameters.
        for (const ReceivedEvent& event : Events()) {
            journal.push_back({{"eventName", event.eventName}, {"clientTime", event.clientTime}});
        }
        response.set_content(journal.dump(), JsonType);
    });
}

void EventService::SetFault(const EventFault& next)
{
    {
        const std::lock_guard lock(mutex);
        fault = next;
    }
    engine::LogInfo("event service: mode ", EventModeName(next.mode));
}

EventFault EventService::Fault() const
{
    const std::lock_guard lock(mutex);
    return fault;
}

// The text is kept as given, with no JSON check, and is sent as the answer to logins.
void EventService::SetAuthRecord(std::string text)
{
    const std::lock_guard lock(mutex);
    authRecord = std::move(text);
}

void EventService::SetBatchReply(std::string text)
{
    const std::lock_guard lock(mutex);
    batchReply = std::move(text);
}

void EventService::Shutdown() { delay.Shutdown(); }

int EventService::LoginAttempts() const
{
    const std::lock_guard lock(mutex);
    return loginAttempts;
}

int EventService::BatchAttempts() const
{
    const std::lock_guard lock(mutex);
    return batchAttempts;
}

std::vector<ReceivedEvent> EventService::Events() const
{
    const std::lock_guard lock(mutex);
    return events;
}

std::vector<ReceivedEvent> EventService::Deliveries() const
{
    const std::lock_guard lock(mutex);
    return deliveries;
}

// Records a batch. On false the 400 answer is already written and the caller must not add its own.
bool EventService::Accept(const std::string& body, httplib::Response& response)
{
    const std::optional<std::vector<ReceivedEvent>> received = ParseBatch(body);
    if (!received) {
        response.status = 400;
        response.set_content("not a batch record\n", "text/plain");
        return false;
    }
    // Taken after the parsing and held for the whole batch, so a reader never sees half of one.
    const std::lock_guard lock(mutex);
    for (const ReceivedEvent& event : *received) {
        deliveries.push_back(event);
        // A batch whose answer was lost comes again; the server keeps each event once.
        if (seen.emplace(event.deviceUDID, event.eventName, event.clientTime, event.extendParams).second) {
            // Reached only when the insert into `seen` found no equal entry. All four fields form
            // the key, so the same name and time with other parameters is a new event. A batch of
            // two sent twice leaves four deliveries and two events.
            events.push_back(event);
        }
    }
    return true;
}

void EventService::Answer(Route route, const httplib::Request& request, httplib::Response& response)
{
    EventFault now;
    {
        // Counted before the fault is applied, so refused and dropped requests show up in the
        // attempts too. The copy keeps the request on one mode even if SetFault() runs during its
        // wait.
        const std::lock_guard lock(mutex);
        (route == Route::Login ? loginAttempts : batchAttempts) += 1;
        now = fault;
    }
    if (now.mode == EventMode::Delay) {
        if (!delay.Wait(now.delayMs)) {
            AnswerShuttingDown(response);
            return;
        }
        // The wait was the whole fault; from here the request is handled as a normal one.
        now.mode = EventMode::Normal;
    }
    // Fail and Close must return before Accept(), so that the events of a failed post are not
    // recorded and a resend brings them in as new.
    if (now.mode == EventMode::Fail) {
        response.status = now.status;
        response.set_content("event server unavailable\n", "text/plain");
        return;
    }
    if (now.mode == EventMode::Close) {
        AnswerDroppedConnection(response);
        return;
    }
    // Garbage, Truncated, Empty and WrongType come after this point: the events are kept although
    // the client gets an unusable answer, which is the case the duplicate check exists for. A
    // login body is not examined.
    if (route == Route::Batch && !Accept(request.body, response)) return;
    std::string record;
    {
        // Accept() has let go of the lock by now. Reading the text this late means a reply set
        // during a delay is the one sent.
        const std::lock_guard lock(mutex);
        record = route == Route::Login ? authRecord : batchReply;
    }
    response.status = 200;
    switch (now.mode) {
    case EventMode::Garbage:
        response.set_content(GarbagePage, "text/html; charset=utf-8");
        break;
    case EventMode::Truncated:
        // Rounded down, so a record of 15 bytes is cut to 7; an empty record stays empty.
        response.set_content(record.substr(0, record.size() / 2), JsonType);
        break;
    case EventMode::Empty:
        response.set_content("", JsonType);
        break;
    case EventMode::WrongType:
        response.set_content(WrongTypeRecord, JsonType);
        break;
    default:
        response.set_content(record, JsonType);
        break;
    }
}

void EventService::AnswerControl(const httplib::Request& request, httplib::Response& response)
{
    std::string error;
    const std::optional<EventFault> next = ParseEventFault(request.body, error);
    if (!next) {
        engine::LogWarning("event service: control refused: ", error);
        response.status = 400;
        response.set_content(error + "\n", "text/plain");
        return;
    }
    // Replaces the whole fault at once. Requests already past their copy finish under the old one.
    SetFault(*next);
    response.status = 200;
    // Sends back the fault as stored, including the defaults for members the body left out.
    response.set_content(FaultJson(*next), JsonType);
}

} // namespace services
