#pragma once
// The maker's track server's stand-in: takes the ReYun mirror's GET /track/event/ (also under
// a doubled slash, as a base URL ending in "/" joins it), keeps what it received (in memory
// whole, and in <dataFolder>/track/events.jsonl with personal values withheld) and takes its
// fault mode from POST /control/track (the configuration service's fault body). Owned by
// ServicesServer; its handlers run on the server's threads.

#include "services/ConfigFault.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace services {

// One mirror request as it arrived.
struct ReceivedTrackEvent {
    std::string target;  // path and raw query, as sent
    std::vector<std::pair<std::string, std::string>> parameters;  // decoded, sorted by key
    int status = 0;      // what was answered
};

class TrackService {
public:
    explicit TrackService(const std::filesystem::path& dataFolder);
    TrackService(const TrackService&) = delete;
    TrackService& operator=(const TrackService&) = delete;
    ~TrackService();

    static constexpr const char* EventPath = "/track/event/";
    static constexpr const char* ControlPath = "/control/track";

    void Register(httplib::Server& server);
    void SetFault(const ConfigFault& next);
    ConfigFault Fault() const;
    // Answers still being delayed end at once, with 503; later ones are not delayed.
    void Shutdown();

    // Every mirror request so far, in the order received.
    std::vector<ReceivedTrackEvent> Received() const;
    const std::filesystem::path& JournalFile() const { return journalFile; }

private:
    void Answer(const httplib::Request& request, httplib::Response& response);
    void AnswerControl(const httplib::Request& request, httplib::Response& response);
    void Record(ReceivedTrackEvent event);
    bool Delay(int delayMs);

    std::filesystem::path journalFile;
    mutable std::mutex mutex;
    std::condition_variable wake;
    ConfigFault fault;
    bool isShuttingDown = false;
    std::vector<ReceivedTrackEvent> received;
};

} // namespace services
