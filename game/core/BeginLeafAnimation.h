#pragma once
// The GROW leaf effect's component: the end of its animation sets `finished`, and the leaf column
// waits for it. Owned by the leaf object; main thread only.

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

#include <functional>

class BeginLeafAnimation : public engine::Component {
public:
    // Called by the end of the leaf animation.
    void OnFinishedAnimation() { finished = true; }
    // Checks the flag once per physics step; when it is set, calls the callback and ends.
    engine::Task OnFinishedTask(std::function<void()> callback);

    bool finished = false;
};
