#pragma once
// The scene component that runs the MAX banner's delayed reload: one pending reload at a time,
// on real (unscaled) seconds, dropped with its object. Made by MaxBannerCallback on an object
// of its own that outlives scene changes; main thread.

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

#include <functional>

namespace VeskGames::ad {

class MaxBannerCallbackObj : public engine::Component {
public:
    static constexpr const char* ObjectName = "MaxBannerCallback";

    // Runs reload after the delay; false (nothing changes) while another reload is pending.
    bool ReloadAfter(double delaySeconds, std::function<void()> reload);
    bool IsReloadPending() const { return isPending; }

private:
    engine::Task Reload(double delaySeconds, std::function<void()> reload);

    bool isPending = false;
};

} // namespace VeskGames::ad
