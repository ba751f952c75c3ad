#pragma once
// How a sink sends an event of its own through the tracking manager (to every sink): given at
// construction, so a sink can be tested without the manager. Main thread.

#include "analytics/DataTracker.h"

#include <functional>
#include <string>

namespace VeskGames::Tracking {

using TrackEventSender = std::function<void(const std::string& eventName, const TrackParameters* parameters)>;

} // namespace VeskGames::Tracking
