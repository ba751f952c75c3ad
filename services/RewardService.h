#pragma once
// The reward server's stand-in: answers every domestic path (login/v2, bubble/receive, ...) and
// every overseas path (/init/template, /b/cash, ...), each under one slash and under two (as a
// base URL joined with "/" and a path that begins with "/" gives), and the install referrer at
// install/referrer. Players live in SQLite under <dataFolder>/reward. Every request is
// journalled; per-path fault scripts come from POST /control/reward, the journal from
// GET /control/reward/journal (DELETE clears it). Owned by ServicesServer; its handlers run on
// the server's threads, one answer at a time.

#include "services/AnswerDelay.h"
#include "services/RewardFault.h"
#include "services/RewardAnswer.h"
#include "services/RewardJournal.h"

#include "engine/json/Json.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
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

class DomesticAnswers;
class OverseasAnswers;
class RewardStore;

class RewardService {
public:
    explicit RewardService(const std::filesystem::path& dataFolder);
    RewardService(const RewardService&) = delete;
    RewardService& operator=(const RewardService&) = delete;
    ~RewardService();

    static constexpr const char* ControlPath = "/control/reward";
    static constexpr const char* JournalPath = "/control/reward/journal";
    // Larger request bodies are refused with 413 and change nothing.
    static constexpr std::size_t MaxRequestBytes = 64 * 1024;

    // The paths served, as the client's records name them (without the base URL's slash).
    static std::vector<std::string> Paths();

    void Register(httplib::Server& server);
    // Replaces the script of a path (or of every path, for "*", which clears the others).
    void SetScript(RewardFaultScript script);
    std::vector<JournalEntry> Journal() const { return journal.Entries(); }
    void ClearJournal() { journal.Clear(); }
    // Answers still being delayed end at once, with 503; later ones are not delayed.
    void Shutdown() { delay.Shutdown(); }

private:
    void Answer(const std::string& route, const httplib::Request& request, httplib::Response& response);
    void AnswerControl(const httplib::Request& request, httplib::Response& response);
    // The fault step that serves the next request of a route, consuming one use of it.
    RewardFaultStep NextStep(const std::string& route);
    // The route's answer to a parsed body; nothing when the store cannot be opened.
    [[nodiscard]] std::optional<RewardAnswer> Serve(const std::string& route, const engine::Json& body);

    std::filesystem::path storeFolder;
    std::mutex stateMutex;                       // one answer at a time: the store and the answers
    std::unique_ptr<RewardStore> store;          // nullptr while the file cannot be opened
    std::unique_ptr<DomesticAnswers> domestic;   // both point into the store
    std::unique_ptr<OverseasAnswers> overseas;
    std::mutex scriptMutex;
    std::map<std::string, std::deque<RewardFaultStep>, std::less<>> scripts;
    std::deque<RewardFaultStep> everyPath;
    RewardJournal journal;
    AnswerDelay delay;
};

} // namespace services
