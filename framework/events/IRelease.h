#pragma once
// One subscription that can be ended.

namespace vesk::uiframework {

class IRelease {
public:
    virtual ~IRelease() = default;
    // Ends the subscription; doing it again, or after the event has gone, changes nothing.
    virtual void Release() = 0;
};

} // namespace vesk::uiframework
