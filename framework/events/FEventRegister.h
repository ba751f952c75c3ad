#pragma once
// A publish-and-subscribe register: handlers taking the arguments Args... are added, removed
// (every copy of an equal handler) or subscribed with a token that removes them. A broadcast
// calls the handlers in the order they were added, over a snapshot, so handlers may add or
// remove handlers (or open and close windows) while it runs; a throwing handler is logged and
// the others still run. Main thread only.

#include "framework/events/IRelease.h"

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace vesk::uiframework {

template <typename... Args>
class FEventRegister {
public:
    using Handler = engine::Delegate<Args...>;

    FEventRegister() = default;
    FEventRegister(const FEventRegister&) = delete;
    FEventRegister& operator=(const FEventRegister&) = delete;
    virtual ~FEventRegister() = default;

    // Adding the same handler twice makes it run twice.
    void AddEventHandler(Handler handler)
    {
        if (handler) state->handlers.push_back(std::move(handler));
    }
    void RemoveEventHandler(const Handler& handler) { Remove(*state, handler); }
    [[nodiscard]] std::unique_ptr<IRelease> Subscribe(Handler handler)
    {
        AddEventHandler(handler);
        return std::make_unique<HandlerRemover>(state, std::move(handler));
    }
    std::size_t HandlerCount() const { return state->handlers.size(); }
    // Drops every handler; a broadcast already running finishes its snapshot.
    void ClearEventHandlers() { state->handlers.clear(); }

protected:
    void _BroadCastEvent(Args... args)
    {
        if (state->handlers.empty()) return;
        const std::vector<Handler> snapshot = state->handlers;
        for (const Handler& handler : snapshot) {
            try {
                handler(args...);
            } catch (const std::exception& error) {
                engine::LogError("an event handler failed: ", error.what());
            } catch (...) {
                engine::LogError("an event handler failed");
            }
        }
    }

private:
    struct State {
        std::vector<Handler> handlers;
    };

    static void Remove(State& from, const Handler& handler)
    {
        std::erase_if(from.handlers, [&](const Handler& present) { return present == handler; });
    }

    // Ends one subscription; holds the register weakly, so releasing after the register has
    // gone is harmless.
    class HandlerRemover : public IRelease {
    public:
        HandlerRemover(const std::shared_ptr<State>& source, Handler value) : _soruce(source), _value(std::move(value)) {}
        void Release() override
        {
            if (auto source = _soruce.lock()) Remove(*source, _value);
        }

    private:
        std::weak_ptr<State> _soruce;
        Handler _value;
    };

    std::shared_ptr<State> state = std::make_shared<State>();
};

// A register with a public broadcast: the concrete event a module declares.
template <typename... Args>
class FEvent : public FEventRegister<Args...> {
public:
    void BroadCastEvent(Args... args) { this->_BroadCastEvent(args...); }
};

} // namespace vesk::uiframework
