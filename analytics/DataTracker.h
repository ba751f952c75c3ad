#pragma once
// What every analytics sink offers the tracking manager. The manager owns its sinks and calls
// them on the main thread, each call under its own guard, so a sink may throw without harming
// the others.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VeskGames::Tracking {

// Event parameters in the order the caller gave them; a null pointer where the caller passed
// no map at all (which sinks and the event server treat differently from an empty one).
using TrackParameters = std::vector<std::pair<std::string, std::string>>;

// The value under key, or nullptr when the key is absent.
[[nodiscard]] inline const std::string* FindParameter(const TrackParameters& parameters, std::string_view key)
{
    for (const auto& [name, value] : parameters) {
        if (name == key) return &value;
    }
    return nullptr;
}

class DataTracker {
public:
    DataTracker() = default;
    DataTracker(const DataTracker&) = delete;
    DataTracker& operator=(const DataTracker&) = delete;
    virtual ~DataTracker() = default;

    virtual void init(const std::string& parameters) = 0;
    virtual void doManualInit(bool manual) = 0;
    virtual void login() = 0;
    virtual void trackEvent(const std::string& eventName, const std::string& label,
                            const TrackParameters* parameters, const TrackParameters* atadInfoParameters) = 0;
    virtual void trackLevel(const std::string& type, const std::string& level) = 0;
    virtual void userSet(const std::string& parameters) = 0;
    // "register" is a C++ keyword, hence the trailing underscore.
    virtual void register_() = 0;
};

}  // namespace VeskGames::Tracking
