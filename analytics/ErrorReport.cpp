/*
 * Turns error entries from the engine log into background posts. The log listener calls
 * CSLogErrorHandler, which filters by level and remote configuration; AddError then drops repeats
 * and bursts, builds the text and frames it, and HttpPost queues the request on the worker pool.
 * All of them share one mutex-guarded state, and the mutex is released before anything is logged
 * or posted. OnStartupAfterFirstScene has to run before reports carry a device header, because
 * that is where it is built.
 */
#include "analytics/ErrorReport.h"

#include "analytics/ErrorReportFrame.h"
#include "analytics/HTTPRequest.h"
#include "framework/config/AppConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/platform/DeviceUtils.h"
#include "framework/platform/GamePlugin.h"
#include "platform/PersonalData.h"

#include "engine/core/DateTime.h"
#include "engine/tasks/WorkerPool.h"

#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace VeskGames::Net {
namespace {

struct DeviceHeader {
    std::string sent;    // as the server gets it
    std::string logged;  // the same with the device ids masked
};

// Every field is read and written with the mutex held. An empty lastPostTime means no error has
// been seen yet, so the first one can never count as too soon.
struct ReporterState {
    std::mutex mutex;
    std::string serverUrl = BUBBLES_ERROR_REPORT_URL;  // from the build
    std::function<double()> clock;
    std::optional<double> lastPostTime;
    std::map<std::string, std::string, std::less<>> errDic;  // error condition → stack trace
    DeviceHeader userInfo;
    int listener = 0;
    bool isListening = false;
    bool isSelfError = false;
    std::size_t droppedPosts = 0;
};

// Built on first use, so a caller on any thread finds it ready without a set start-up order.
ReporterState& State()
{
    static ReporterState state;
    return state;
}

engine::WorkerPool& Pool()
{
    // The worker client is made first, so it is destroyed after the pool has joined its workers.
    (void)HTTPRequest::WorkerClient();
    static engine::WorkerPool pool(1, ErrorReport::QueueBound);
    return pool;
}

// The caller holds the state's mutex, since the clock can be replaced at run time. A test clock
// therefore runs under that lock and must not call back into ErrorReport.
double Now(const ReporterState& state)
{
    if (state.clock) return state.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Builds the same header twice, with raw and with masked ids. Without an AppConfig the identifier
// and version stay empty but their labels remain. There is no final line feed because AddError's
// text begins with one.
DeviceHeader BuildUserInfo()
{
    using VeskGames::BuildTools::Config::AppConfig;
    const AppConfig* app = AppConfig::Instance();
    const std::string identifier = app ? app->applicationID : std::string();
    const std::string version = app ? app->version : std::string();
    const std::string udid = VeskGames::Utils::DeviceUtils::getDeviceUDID();
    const std::string idfa = VeskGames::Utils::DeviceUtils::getDeviceIdfa();
    const std::string imei = VeskGames::Utils::GamePlugin::GetIMEI();
    const auto header = [&](std::string_view u, std::string_view a, std::string_view i) {
        return engine::Concat("APPIdentifier:", identifier, "\nAppVersion:", version, "\nUDID:", u, "\nIDFA:", a,
                              "\nIMEI:", i);
    };
    return {header(udid, idfa, imei),
            header(platform::MaskPersonal(udid), platform::MaskPersonal(idfa), platform::MaskPersonal(imei))};
}

// Asked again for each error entry, so reporting starts as soon as the configuration arrives.
// Errors logged before that are dropped, not kept for later.
bool ReportsAllowed()
{
    const auto* config = VeskGames::Config::GameConfigHelper::Instance();
    return VeskGames::Config::GameConfigHelper::IsRemoteConfigLoaded() && config && config->shouldOpenErrorReport();
}

} // namespace

void ErrorReport::OnStartupAfterFirstScene()
{
    // Removes the listener of an earlier start; without this a restart would leave two listeners,
    // and each error would arrive twice.
    Shutdown();
    ReporterState& state = State();
    DeviceHeader header = BuildUserInfo();
    {
        const std::lock_guard lock(state.mutex);
        state.userInfo = std::move(header);
        state.errDic.clear();
        state.lastPostTime.reset();
        state.droppedPosts = 0;
        // The log supplies no stack trace, so entries arriving this way are recognised as repeats
        // by their message alone.
        state.listener = engine::Log::AddListener(
            [](engine::LogLevel level, std::string_view message) { CSLogErrorHandler(level, message, {}); });
        state.isListening = true;
    }
    engine::LogInfo("错误日志汇报系统初始化");
}

void ErrorReport::Shutdown()
{
    ReporterState& state = State();
    int listener = 0;
    {
        const std::lock_guard lock(state.mutex);
        // The number counts only while isListening is set, so a second Shutdown does not remove
        // the same listener again.
        if (state.isListening) listener = state.listener;
        state.isListening = false;
    }
    if (listener != 0) engine::Log::RemoveListener(listener);
    Pool().WaitIdle();
}

void ErrorReport::CSLogErrorHandler(engine::LogLevel level, std::string_view message, std::string_view stackTrace)
{
    // Turning away other levels also ends the recursion: the info lines written by AddError and
    // HttpPost come back through this listener and stop here, before any lock is taken.
    if (level != engine::LogLevel::Error || !ReportsAllowed()) return;
    AddError(message, stackTrace);
}

// Decides under the lock and sends after it. HttpPost locks the same non-recursive mutex when the
// queue is full, so calling it from inside the block would deadlock.
void ErrorReport::AddError(std::string_view message, std::string_view stackTrace)
{
    ReporterState& state = State();
    std::string report;
    std::string logged;
    std::string url;
    {
        const std::lock_guard lock(state.mutex);
        if (state.isSelfError) return;
        const double now = Now(state);
        // An error is known if its message was sent before, or if a sent one has the same stack
        // trace. Empty traces are left out of the second test; otherwise the first error without a
        // trace would silence all later ones without one.
        bool known = state.errDic.find(message) != state.errDic.end();
        for (const auto& entry : state.errDic) {
            if (known) break;
            known = entry.second == stackTrace && !stackTrace.empty();
        }
        // Every dropped entry moves the time on, so a burst is thinned to its first entry.
        const bool tooSoon = state.lastPostTime && now - *state.lastPostTime < messageUpdateSendInterval;
        // Set before the return, for known errors too. With the 0.1 s interval and new errors at
        // 0.00, 0.06, 0.12 and 0.25, the first is sent, the next two are each only 0.06 after
        // their predecessor and are dropped, and the last passes with a gap of 0.13.
        state.lastPostTime = now;
        if (tooSoon || known) return;
        // Reached only by errors that will be sent. One dropped as too soon is not recorded, so
        // the same message can still be reported later.
        state.errDic.emplace(std::string(message), std::string(stackTrace));
        const std::string time = engine::DateTime::Now().ToString();
        const auto text = [&](const std::string& header) {
            return engine::Concat(header, "\nTime:", time, "\nErrorCondition:", message, "\nErrorStackTrace", stackTrace,
                                  "\n");
        };
        report = text(state.userInfo.sent);
        logged = text(state.userInfo.logged);
        url = state.serverUrl + Path;
    }
    engine::LogInfo("错误日志汇报:", logged);
    HttpPost(url, FrameErrorReport(report), timeOut);
}

// Returns without waiting for the server. The queued task shares ownership of the request, which
// keeps it alive until the worker has run it. The response handler is empty, so a failed post is
// not retried.
void ErrorReport::HttpPost(const std::string& url, std::vector<std::uint8_t> body, int timeoutMs)
{
    try {
        auto request = std::make_shared<HTTPRequest>(url, "POST", timeoutMs, [](const HTTPResponse&) {});
        request->SetPostData(std::move(body));
        if (!Pool().Post([request] { request->Start(); })) {
            ReporterState& state = State();
            const std::lock_guard lock(state.mutex);
            ++state.droppedPosts;
        }
    } catch (const std::exception& error) {
        // Logged as info on purpose: an error entry would reach the listener and become a new
        // report.
        engine::LogInfo("ErrorReport: ", error.what());
    }
}

void ErrorReport::SetServerUrl(std::string url)
{
    ReporterState& state = State();
    const std::lock_guard lock(state.mutex);
    // Path is appended directly and starts with a slash, so the base should not end in one. Posts
    // already queued keep the address they were made with.
    state.serverUrl = std::move(url);
}

std::string ErrorReport::ServerUrl()
{
    ReporterState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.serverUrl;
}

void ErrorReport::SetClock(std::function<double()> clock)
{
    ReporterState& state = State();
    const std::lock_guard lock(state.mutex);
    state.clock = std::move(clock);
}

std::size_t ErrorReport::DroppedPosts()
{
    ReporterState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.droppedPosts;
}

std::string ErrorReport::UserInfo()
{
    ReporterState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.userInfo.sent;
}

} // namespace VeskGames::Net
