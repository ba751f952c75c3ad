#pragma once
// The callbacks of the ad listeners: each holds any number of handlers, called in the order they
// were added, each under its own guard (a throwing handler is logged and the next still runs);
// assigning a callable replaces them all. An empty callback is absent. Main thread.

#include "ads/AdInfo.h"

#include "framework/events/FEventRegister.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace VeskGames::ad {

template <typename... Args>
class ListenerCallback {
public:
    using Handler = engine::Delegate<Args...>;

    ListenerCallback() = default;
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                      !std::is_same_v<std::decay_t<F>, ListenerCallback>>>
    ListenerCallback(F handler)  // NOLINT: any callable converts
    {
        Add(Handler(std::move(handler)));
    }
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                      !std::is_same_v<std::decay_t<F>, ListenerCallback>>>
    ListenerCallback& operator=(F handler)
    {
        Clear();
        Add(Handler(std::move(handler)));
        return *this;
    }

    void Add(Handler handler) { event.AddEventHandler(std::move(handler)); }
    // Drops every copy of an equal handler.
    void Remove(const Handler& handler) { event.RemoveEventHandler(handler); }
    void Clear() { event.ClearEventHandlers(); }
    explicit operator bool() const { return event.HandlerCount() > 0; }

    // Over a snapshot, so a handler may add or remove handlers of this callback.
    void operator()(Args... args) const { event.BroadCastEvent(args...); }

private:
    // Broadcasting does not change the handlers, so a const callback may call them.
    mutable vesk::uiframework::FEvent<Args...> event;
};

// (codeID): the ad unit id.
using TTListenerParams1 = ListenerCallback<const std::string&>;
// (codeID, message).
using TTListenerParams2 = ListenerCallback<const std::string&, const std::string&>;
// (codeID, _ad): the close information, empty where the source gave none.
using TTListenerParams3 = ListenerCallback<const std::string&, const std::optional<AdInfo>&>;

} // namespace VeskGames::ad
