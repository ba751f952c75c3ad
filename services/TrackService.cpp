/*
 * Answers each mirror request according to the current fault mode and records it, together with
 * the status sent, in memory and in a journal file. The handlers run on server threads, so one
 * mutex guards the fault, the shutdown flag, the received list and the journal writes. An answer
 * copies the fault under the lock, builds the response without it, and locks again to record. The
 * mutex is not recursive, so Fault, Delay and Record, which lock it themselves, must be called
 * without holding it.
 */
#include "services/TrackService.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

#include <httplib.h>

#include <array>
#include <chrono>
#include <fstream>
#include <string_view>
#include <system_error>

namespace services {

namespace {

constexpr const char* JsonType = "application/json; charset=utf-8";
constexpr const char* Accepted = R"({"code":0})";
constexpr const char* GarbagePage =
    "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n"
    "<body><h1>Bad Gateway</h1></body></html>\n";

// Mirror parameters whose values the journal file keeps; every other value (ids, accounts,
// keys, location) is written only as its length.
constexpr std::array<std::string_view, 17> KeptParameters{
    "eventId", "device", "operatingSystem", "version", "internet", "currentTimeMillis", "gamePackage", "channel",
    "ChannelID", "deviceModel", "eventName", "adPlatform", "adId", "playSuccess", "ryzfType", "hbType", "userAgent",
};

// The match is exact and case-sensitive: "channel" and "ChannelID" are separate entries, and a key
// spelled differently from the table has its value withheld.
bool IsKept(std::string_view key)
{
    for (const std::string_view kept : KeptParameters) {
        if (kept == key) return true;
    }
    return false;
}

engine::Json JournalLine(const ReceivedTrackEvent& event)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine::Json parameters = engine::Json::object();
    for (const auto& [key, value] : event.parameters) {
        // A key that occurs twice in the query keeps just its last value here, while the list in
        // memory holds both pairs.
        parameters[key] = IsKept(key) ? engine::Json(value) : engine::Json{{"withheldLength", value.size()}};
    }
    // The raw query repeats the parameter values in clear, so it is cut off. Without a '?', find
    // gives npos and substr keeps the whole target.
    const std::string path = event.target.substr(0, event.target.find('?'));
    return {{"time", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()},
            {"path", path},
            {"parameters", std::move(parameters)},
            {"status", event.status}};
}

} // namespace

TrackService::TrackService(const std::filesystem::path& dataFolder) : journalFile(dataFolder / "track" / "events.jsonl") {}

TrackService::~TrackService() = default;

void TrackService::Register(httplib::Server& server)
{
    // The handlers hold a bare this, so the service must outlive the server's handling of
    // requests.
    const auto answer = [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); };
    server.Get(EventPath, answer);
    server.Get(std::string("/") + EventPath, answer);
    server.Post(ControlPath, [this](const httplib::Request& request, httplib::Response& response) {
        AnswerControl(request, response);
    });
}

void TrackService::SetFault(const ConfigFault& next)
{
    {
        const std::lock_guard lock(mutex);
        fault = next;
    }
    engine::LogInfo("track service: mode ", ConfigModeName(next.mode));
}

ConfigFault TrackService::Fault() const
{
    const std::lock_guard lock(mutex);
    return fault;
}

void TrackService::Shutdown()
{
    {
        const std::lock_guard lock(mutex);
        isShuttingDown = true;
    }
    // The flag was set under the mutex, so a thread in Delay either sees it before sleeping or is
    // already waiting and gets this wake-up.
    wake.notify_all();
}

std::vector<ReceivedTrackEvent> TrackService::Received() const
{
    const std::lock_guard lock(mutex);
    return received;
}

bool TrackService::Delay(int delayMs)
{
    std::unique_lock lock(mutex);
    // wait_for returns the predicate's value, so true here means the full delay passed and false
    // means shutdown cut it short. The mutex is released while waiting, so other requests go on
    // meanwhile.
    return !wake.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return isShuttingDown; });
}

void TrackService::Record(ReceivedTrackEvent event)
{
    // Built before the move below empties the event, and outside the lock.
    const engine::Json line = JournalLine(event);
    // One lock covers both the list and the file, so they keep the same order and lines from two
    // threads cannot mix.
    const std::lock_guard lock(mutex);
    received.push_back(std::move(event));
    std::error_code error;
    // The error code overload does not throw; if the folder cannot be made, opening the file fails
    // and the warning below reports it.
    std::filesystem::create_directories(journalFile.parent_path(), error);
    std::ofstream out(journalFile, std::ios::binary | std::ios::app);
    out << line.dump() << '\n';
    if (!out) engine::LogWarning("track service: cannot write ", journalFile.string());
}

void TrackService::Answer(const httplib::Request& request, httplib::Response& response)
{
    ReceivedTrackEvent event{.target = request.target};
    for (const auto& [key, value] : request.params) event.parameters.emplace_back(key, value);
    const ConfigFault now = Fault();
    switch (now.mode) {
    case ConfigMode::Fail:
        response.status = now.status;
        response.set_content("track server unavailable\n", "text/plain");
        break;
    case ConfigMode::Garbage:
        response.status = 200;
        response.set_content(GarbagePage, "text/html; charset=utf-8");
        break;
    case ConfigMode::Truncated:
        response.status = 200;
        // Four characters, {"co, leave JSON that no parser can finish, under a normal status and
        // content type.
        response.set_content(std::string(Accepted).substr(0, 4), JsonType);
        break;
    case ConfigMode::Delay:
        if (!Delay(now.delayMs)) {
            response.status = 503;
            response.set_content("shutting down\n", "text/plain");
            break;
        }
        [[fallthrough]];
    case ConfigMode::Normal:
        response.status = 200;
        response.set_content(Accepted, JsonType);
        break;
    }
    // The status is known only now, so a request still being delayed is not yet in Received().
    event.status = response.status;
    Record(std::move(event));
}

void TrackService::AnswerControl(const httplib::Request& request, httplib::Response& response)
{
    std::string error;
    const std::optional<ConfigFault> next = ParseConfigFault(request.body, error);
    // A refused body leaves the current fault in force and returns the parser's reason to the
    // sender.
    if (!next) {
        engine::LogWarning("track service: control refused: ", error);
        response.status = 400;
        response.set_content(error + "\n", "text/plain");
        return;
    }
    SetFault(*next);
    response.status = 200;
    response.set_content(R"({"mode":")" + std::string(ConfigModeName(next->mode)) + R"("})", JsonType);
}

} // namespace services
