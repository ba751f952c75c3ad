/*
 * Serves the reward paths over HTTP, with faults that tests can switch on. Register ties the paths
 * in Routes to Answer, which journals the request, takes the next fault step, parses the body,
 * lets Serve run the matching domestic or overseas answer, and shapes the reply by the step. The
 * control handlers replace scripts and read or clear the journal. scriptMutex guards the scripts
 * and stateMutex the store and its answers; NextStep lets go of the first before Serve takes the
 * second.
 */
#include "services/RewardService.h"

#include "services/DomesticAnswers.h"
#include "services/FaultAnswers.h"
#include "services/OverseasAnswers.h"
#include "services/RewardStore.h"

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"

#include <httplib.h>

#include <array>
#include <utility>

namespace services {

namespace {

using Answerer = RewardAnswer (*)(DomesticAnswers&, OverseasAnswers&, const engine::Json&);

struct Route {
    const char* path;   // as the records name it
    Answerer answer;
};

// Captureless lambdas let two answer classes share one function pointer type. The path text is
// also the key for fault scripts, so it carries no leading slash. Keep the array size equal to the
// number of rows: a spare entry would have a null path, from which Register and Paths would build
// a string.
const std::array<Route, 15> Routes{{
    {"login/v2", [](DomesticAnswers& d, OverseasAnswers&, const engine::Json& b) { return d.Login(b); }},
    {"bubble/receive", [](DomesticAnswers& d, OverseasAnswers&, const engine::Json& b) { return d.Bubble(b); }},
    {"gold/cash", [](DomesticAnswers& d, OverseasAnswers&, const engine::Json& b) { return d.GoldCash(b); }},
    {"cash/trigger/v2", [](DomesticAnswers& d, OverseasAnswers&, const engine::Json& b) { return d.CashTrigger(b); }},
    {"gold/list", [](DomesticAnswers& d, OverseasAnswers&, const engine::Json& b) { return d.GoldList(b); }},
    {"look/ad/v2", [](DomesticAnswers& d, OverseasAnswers&, const engine::Json& b) { return d.LookAd(b); }},
    {"cash/v2", [](DomesticAnswers& d, OverseasAnswers&, const engine::Json& b) { return d.Cash(b); }},
    {"cash/record/v2", [](DomesticAnswers& d, OverseasAnswers&, const engine::Json& b) { return d.CashRecord(b); }},
    {"install/referrer", [](DomesticAnswers& d, OverseasAnswers&, const engine::Json& b) { return d.InstallReferrer(b); }},
    {"init/template", [](DomesticAnswers&, OverseasAnswers& o, const engine::Json& b) { return o.InitModel(b); }},
    {"b/cash", [](DomesticAnswers&, OverseasAnswers& o, const engine::Json& b) { return o.BCash(b); }},
    {"b/abroad/payment", [](DomesticAnswers&, OverseasAnswers& o, const engine::Json& b) { return o.BPayment(b); }},
    {"b/game/pass", [](DomesticAnswers&, OverseasAnswers& o, const engine::Json& b) { return o.GamePass(b); }},
    {"b/receive/reward", [](DomesticAnswers&, OverseasAnswers& o, const engine::Json& b) { return o.ReceiveReward(b); }},
    {"b/turntable", [](DomesticAnswers&, OverseasAnswers& o, const engine::Json& b) { return o.TurnTable(b); }},
}};

// The default error handler throws on invalid UTF-8, and journal bodies can hold any bytes;
// `replace` writes a substitute character instead. -1 keeps the output on one line.
std::string Dump(const engine::Json& value)
{
    return value.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

void AnswerText(httplib::Response& response, int status, const std::string& text, const char* type = "text/plain; charset=utf-8")
{
    response.status = status;
    response.set_content(text, type);
}

} // namespace

// Only notes the folder. The store is opened by the first request that reaches Serve, so a storage
// problem shows as a 503 there and not at construction.
RewardService::RewardService(const std::filesystem::path& dataFolder) : storeFolder(dataFolder / "reward") {}

RewardService::~RewardService() = default;

std::vector<std::string> RewardService::Paths()
{
    std::vector<std::string> paths;
    for (const Route& route : Routes) paths.emplace_back(route.path);
    return paths;
}

// The handlers capture `this`, so the service must outlive the server's use of them.
void RewardService::Register(httplib::Server& server)
{
    for (const Route& route : Routes) {
        const std::string path = route.path;
        // Both spellings pass the same route name on, so "/login/v2" and "//login/v2" share one
        // script and its counts.
        for (const std::string prefix : {"/", "//"}) {
            server.Post(prefix + path, [this, path](const httplib::Request& request, httplib::Response& response) {
                Answer(path, request, response);
            });
        }
    }
    server.Post(ControlPath, [this](const httplib::Request& request, httplib::Response& response) {
        AnswerControl(request, response);
    });
    server.Get(JournalPath, [this](const httplib::Request&, httplib::Response& response) {
        AnswerText(response, 200, Dump(journal.ToJson()), JsonType);
    });
    server.Delete(JournalPath, [this](const httplib::Request&, httplib::Response& response) {
        journal.Clear();
        AnswerText(response, 200, "[]", JsonType);
    });
}

// A new script replaces the old one whole and starts at its first step, even if the old one was
// half used. The inner block releases the lock before logging.
void RewardService::SetScript(RewardFaultScript script)
{
    {
        const std::lock_guard lock(scriptMutex);
        std::deque<RewardFaultStep> steps(script.steps.begin(), script.steps.end());
        if (script.path == "*") {
            scripts.clear();
            everyPath = std::move(steps);
        } else {
            scripts[script.path] = std::move(steps);
        }
    }
    engine::LogInfo("reward service: script for \"", script.path, "\" with ", script.steps.size(), " step(s)");
}

// A path's own script hides the "*" script even after it is used up: its empty queue stays in the
// map and gives a default step, which is Normal. Requests on different paths draw on one "*"
// queue, so times 2 there covers two requests in total.
RewardFaultStep RewardService::NextStep(const std::string& route)
{
    const std::lock_guard lock(scriptMutex);
    const auto own = scripts.find(route);
    std::deque<RewardFaultStep>& steps = own != scripts.end() ? own->second : everyPath;
    if (steps.empty()) return {};
    RewardFaultStep step = steps.front();
    // The copy is taken before the count changes. With times 2 the first request leaves 1, and the
    // second reaches 0 and removes the step; times 0 skips the countdown, so that step stays until
    // replaced.
    if (step.times > 0 && --steps.front().times == 0) steps.pop_front();
    return step;
}

// The lock is held while the answer runs, so requests change player state one at a time. A failed
// Open leaves `store` empty, and the next request tries again.
std::optional<RewardAnswer> RewardService::Serve(const std::string& route, const engine::Json& body)
{
    const std::lock_guard lock(stateMutex);
    if (!store) {
        store = RewardStore::Open(storeFolder);
        if (!store) return std::nullopt;
        domestic = std::make_unique<DomesticAnswers>(*store);
        overseas = std::make_unique<OverseasAnswers>(*store);
    }
    for (const Route& known : Routes) {
        if (route == known.path) return known.answer(*domestic, *overseas, body);
    }
    return Tips("TIPS:Unknown request");
}

// The order of the checks decides what a request costs: it is journaled first, then measured, then
// takes a fault step, and only then can it change a player.
void RewardService::Answer(const std::string& route, const httplib::Request& request, httplib::Response& response)
{
    // Comes before all refusals, so oversized, dropped and malformed requests are in the journal
    // too.
    JournalEntry entry{.path = request.target, .headers = {}, .body = request.body, .bodyBytes = request.body.size()};
    for (const auto& [name, value] : request.headers) entry.headers.emplace_back(name, value);
    journal.Add(std::move(entry));

    // Checked before NextStep so that an oversized request does not use up a step meant for
    // another. A malformed body is found later and does use one.
    if (request.body.size() > MaxRequestBytes) {
        AnswerText(response, 413, "the request is too large\n");
        return;
    }
    RewardFaultStep step = NextStep(route);
    // The modes that return here do so before Serve, so the player's state is unchanged. Empty,
    // NonJson, Missing and WrongType pass through and spoil the reply after the work is done.
    switch (step.mode) {
    case RewardMode::Down:
        AnswerDroppedConnection(response);
        return;
    case RewardMode::Error:
        AnswerText(response, step.status, "reward server error\n");
        return;
    case RewardMode::Tips:
        AnswerText(response, 200, step.text);
        return;
    case RewardMode::Slow:
        // No lock is held during the wait, so other requests go on. A false result ends the
        // request without serving it.
        if (!delay.Wait(step.delayMs)) {
            AnswerShuttingDown(response);
            return;
        }
        step.mode = RewardMode::Normal;
        break;
    default:
        break;
    }

    const std::optional<engine::Json> body = engine::ParseJson(request.body, "reward request");
    if (!body || !body->is_object()) {
        AnswerText(response, 400, "the body must be a JSON object\n");
        return;
    }
    const std::optional<RewardAnswer> answer = Serve(route, *body);
    if (!answer) {
        AnswerText(response, 503, "the reward store is unavailable\n");
        return;
    }
    // A tips answer goes out as it is: there is no record to damage, so the second switch is
    // skipped although the step has been counted.
    if (!answer->tips.empty()) {
        AnswerText(response, 200, answer->tips);
        return;
    }
    // The request has already been carried out by now. A client that retries after a spoiled reply
    // has its request run a second time.
    switch (step.mode) {
    case RewardMode::Empty:
        AnswerText(response, 200, "", JsonType);
        break;
    case RewardMode::NonJson:
        AnswerText(response, 200, GarbagePage, "text/html; charset=utf-8");
        break;
    case RewardMode::Missing:
        AnswerText(response, 200, Dump(WithoutFields(answer->record)), JsonType);
        break;
    case RewardMode::WrongType:
        AnswerText(response, 200, Dump(WithWrongTypes(answer->record)), JsonType);
        break;
    default:
        AnswerText(response, 200, Dump(answer->record), JsonType);
        break;
    }
}

// The script is parsed in full before SetScript is called, so a refused body leaves the scripts in
// force as they were.
void RewardService::AnswerControl(const httplib::Request& request, httplib::Response& response)
{
    std::string error;
    std::optional<RewardFaultScript> script = ParseRewardFaultScript(request.body, error);
    if (!script) {
        engine::LogWarning("reward service: control refused: ", error);
        AnswerText(response, 400, error + "\n");
        return;
    }
    engine::Json steps = engine::Json::array();
    for (const RewardFaultStep& step : script->steps) {
        // Echoes the parsed values, not the request's text, so a caller can see what will be
        // applied. The tips text is left out.
        steps.push_back({{"mode", RewardModeName(step.mode)}, {"status", step.status}, {"delayMs", step.delayMs},
                         {"times", step.times}});
    }
    // Copied because the next line moves the script away, and the reply still needs the path.
    const std::string path = script->path;
    SetScript(std::move(*script));
    AnswerText(response, 200, Dump({{"path", path}, {"steps", std::move(steps)}}), JsonType);
}

} // namespace services
