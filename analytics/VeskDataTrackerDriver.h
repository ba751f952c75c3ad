#pragma once
// The persistent component that drives the event-server sink from the frame loop: its physics
// steps run the sink's flush check, its focus changes the sink's background flush. Holds no
// state; does nothing while no sink exists. Main thread.

#include "engine/scene/Component.h"

namespace VeskGames::Tracking {

class VeskDataTrackerDriver : public engine::Component {
public:
    void FixedUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
};

} // namespace VeskGames::Tracking
