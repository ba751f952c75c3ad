#include "framework/events/TrackEventHook.h"

namespace VeskGames::Tracking {

TrackEventHook::Handler TrackEventHook::handler;

void TrackEventHook::Set(Handler newHandler) { handler = std::move(newHandler); }

void TrackEventHook::Clear() { handler = nullptr; }

bool TrackEventHook::IsSet() { return static_cast<bool>(handler); }

void TrackEventHook::Send(const std::string& eventName, const Parameters* parameters)
{
    // A copy, so that a handler replacing the hook while it runs stays alive until it returns.
    const Handler current = handler;
    if (current) current(eventName, parameters);
}

} // namespace VeskGames::Tracking
