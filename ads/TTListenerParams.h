#pragma once
// The callbacks of the ad listeners: each holds any number of handlers, called in the order they
// were added, every one under its own guard (a throwing handler is logged and the next still
// runs); assigning a callable replaces them all. An empty callback is absent. Values: a copy
// holds the same handlers and changes apart from the original. Main thread.

#include "ads/AdInfo.h"

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace VeskGames::ad {

template <typename... Args>
class ListenerCallback {
public:
    using Handler = engine::Delegate<Args...>;

    ListenerCallback() = default;
    // One handler, so that a lambda can be assigned where a callback is expected.
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                      !std::is_same_v<std::decay_t<F>, ListenerCallback>>>
    ListenerCallback(F handler)  // NOLINT: any callable converts
    {
        Add(Handler(std::move(handler)));
    }

    void Add(Handler handler)
    {
        if (handler) handlers.push_back(std::move(handler));
    }
    // Drops every copy of an equal handler.
    void Remove(const Handler& handler)
    {
        std::erase_if(handlers, [&](const Handler& present) { return present == handler; });
    }
    void Clear() { handlers.clear(); }
    explicit operator bool() const { return !handlers.empty(); }

    // Over a snapshot, so a handler may add or remove handlers of this callback.
    void operator()(Args... args) const
    {
        const std::vector<Handler> snapshot = handlers;
        for (const Handler& handler : snapshot) {
            try {
                handler(args...);
            } catch (const std::exception& error) {
                engine::LogError("an ad listener handler failed: ", error.what());
            } catch (...) {
                engine::LogError("an ad listener handler failed");
            }
        }
    }

private:
    std::vector<Handler> handlers;
};

// (codeID): the ad unit id.
using TTListenerParams1 = ListenerCallback<const std::string&>;
// (codeID, message).
using TTListenerParams2 = ListenerCallback<const std::string&, const std::string&>;
// (codeID, _ad): the close information, empty where the source gave none.
using TTListenerParams3 = ListenerCallback<const std::string&, const std::optional<AdInfo>&>;

} // namespace VeskGames::ad
