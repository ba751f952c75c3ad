#include "reward/NetworkManager.h"

#include "reward/CGBase.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpWaits.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"

#include "framework/config/AppConfig.h"
#include "framework/net/GameHttp.h"
#include "framework/thread/MainThreadDispatcher.h"
#include "framework/utils/GameUtils.h"

#include "platform/PersonalData.h"

#include <algorithm>
#include <utility>

namespace vesk {

namespace {

// Transfers open at once. More requests wait their turn in their tasks: the HTTP client's poll
// costs grow with every transfer it holds, and a frame must stay short with many in flight.
constexpr int MaxTransfers = 16;
int openTransfers = 0;

// Holds one of the transfer places for as long as it lives, also when its task is dropped.
class TransferPlace {
public:
    TransferPlace() { ++openTransfers; }
    TransferPlace(const TransferPlace&) = delete;
    TransferPlace& operator=(const TransferPlace&) = delete;
    ~TransferPlace() { --openTransfers; }
};

std::string GamePackage()
{
    const VeskGames::BuildTools::Config::AppConfig* config = VeskGames::BuildTools::Config::AppConfig::Instance();
    return config ? config->GetFakeOrRealApplicationID() : std::string();
}

} // namespace

void NetworkManager::Init(engine::Component& host)
{
    Instance().networkHost = &host;
    if (const auto* dispatcher = VeskGames::Thread::MainThreadDispatcher::Instance()) {
        engine::LogInfo("NetworkManager uses the main-thread dispatcher ", dispatcher->Object().Name());
    }
    Buffer();
}

MessageBuffer& NetworkManager::Buffer()
{
    static MessageBuffer messsageBuffer;
    return messsageBuffer;
}

bool NetworkManager::HasBufferedMessage() { return Buffer().HasBufferedMessage(); }

std::optional<Message> NetworkManager::GetBufferedMessage() { return Buffer().GetBufferedMessage(); }

void NetworkManager::AddErrorHandler(ErrorHandler handler) { errorHandlerAction.push_back(std::move(handler)); }

void NetworkManager::Reset()
{
    errorHandlerAction.clear();
    while (Buffer().GetBufferedMessage()) {
    }
}

int NetworkManager::TimeoutSeconds(int timeoutMilliseconds) { return std::max(1, timeoutMilliseconds / 1000); }

void NetworkManager::SendMessage(std::shared_ptr<CGBase> record, std::string url, std::string receiveType,
                                 std::string json, int timeoutMilliseconds)
{
    if (!record) return;
    engine::Component* host = networkHost.Get();
    if (!host) {
        // Without a host no task can run; the failure still arrives on a later frame.
        engine::LogError("reward request ", receiveType, " sent before NetworkManager::Init (or after its host went)");
        VeskGames::Thread::MainThreadDispatcher::Enqueue([record] { Fail(*record, "no network host"); });
        return;
    }
    host->StartTask(Request(std::move(record), std::move(url), std::move(receiveType), std::move(json),
                            timeoutMilliseconds));
}

engine::Task NetworkManager::Request(std::shared_ptr<CGBase> record, std::string url, std::string receiveType,
                                     std::string json, int timeoutMilliseconds)
{
    const std::string udid = VeskGames::Utils::GameUtils::GetUDID();
    engine::LogInfo("Network Send====", receiveType, " (device ", platform::MaskPersonal(udid), ")");
    engine::HttpClient* client = framework::GameHttp::Client();
    if (!client) {
        co_await engine::WaitNextFrame();
        Fail(*record, "no HTTP client");
        co_return;
    }
    if (openTransfers >= MaxTransfers) co_await engine::WaitUntil([] { return openTransfers < MaxTransfers; });
    const TransferPlace place;
    auto operation = client->Send({.method = engine::HttpMethod::Post,
                                   .url = std::move(url),
                                   .headers = {{"gamePackage", GamePackage()}, {"deviceudid", udid}},
                                   .body = std::move(json),
                                   .timeoutSeconds = TimeoutSeconds(timeoutMilliseconds),
                                   .sendsBodyType = false});
    co_await engine::WaitForRequest(operation);
    const engine::HttpResponse& response = operation->Response();
    if (!response.ok) {
        Fail(*record, response.error);
    } else if (!response.IsSuccess()) {
        Fail(*record, "HTTP status " + std::to_string(response.status));
    } else if (!Buffer().DecodeMsg(response.body, receiveType, record)) {
        // An answer without a body brings no reply record: the sender would wait forever.
        Fail(*record, "an empty reply");
    }
}

void NetworkManager::Fail(CGBase& record, const std::string& why)
{
    engine::LogError("reward request ", record.GetReceiveType(), " failed: ", why);
    // A handler may add another; the copy keeps this walk valid.
    const std::vector<ErrorHandler> handlers = errorHandlerAction;
    for (const ErrorHandler& handler : handlers) {
        if (handler) handler(record);
    }
    record.InvokeErrorAction();
}

} // namespace vesk
