#pragma once
// Sends reward-server requests: a POST of the record's JSON whose reply body is queued, tagged
// with the reply type name, for the reward modules to take one per frame. The requests run as
// tasks on the host component given to Init and complete on a later frame, never inside the
// send call. Process-wide; main thread, except that the queue is guarded by its own lock.

#include "reward/MessageBuffer.h"

#include "engine/scene/ComponentHandle.h"

#include "framework/singleton/vesk/Manager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
class Task;
}

namespace vesk {

class CGBase;

class NetworkManager : public Manager<NetworkManager> {
public:
    using ErrorHandler = std::function<void(CGBase&)>;
    using Manager<NetworkManager>::Init;

    // Sets the component the request tasks run on and makes sure the main-thread dispatcher
    // exists. The queue is made once: calling Init again replaces only the host, so replies
    // already waiting are still delivered.
    static void Init(engine::Component& host);

    // Starts the request task: POST json to url with the time-out (milliseconds, whole seconds
    // on the wire, at least one, counted from when its transfer opens: a few are open at once,
    // the rest wait their turn). On a network error, an HTTP error status or an empty body the
    // error handlers and then the record's errorAction run, once, on a later frame.
    void SendMessage(std::shared_ptr<CGBase> record, std::string url, std::string receiveType, std::string json,
                     int timeoutMilliseconds);

    static bool HasBufferedMessage();
    // The oldest queued reply; nothing when none waits.
    static std::optional<Message> GetBufferedMessage();
    static MessageBuffer& Buffer();

    // Each reward module adds one when it starts; handlers are never removed.
    static void AddErrorHandler(ErrorHandler handler);
    // Forgets the handlers and the queued replies (tests).
    static void Reset();

    // The whole seconds a request may take for a time-out given in milliseconds.
    static int TimeoutSeconds(int timeoutMilliseconds);

private:
    friend class Singleton<NetworkManager>;
    NetworkManager() = default;

    static engine::Task Request(std::shared_ptr<CGBase> record, std::string url, std::string receiveType,
                                std::string json, int timeoutMilliseconds);
    static void Fail(CGBase& record, const std::string& why);

    engine::ComponentHandle<engine::Component> networkHost;
    static inline std::vector<ErrorHandler> errorHandlerAction;
};

} // namespace vesk
