#pragma once
// A wait condition that holds while any object in the world carries the destroy marker. A
// marker still present after GiveUpSeconds is logged and removed, so no sweep waits forever.
// A plain value used by one task at a time; main thread only.

#include "engine/scene/ObjectHandle.h"
#include "engine/tasks/Waits.h"

#include <vector>

namespace engine {
class World;
}

class WaitWhileDestroy {
public:
    static constexpr double GiveUpSeconds = 5.0;  // scaled seconds

    explicit WaitWhileDestroy(engine::World& world);

    // True while a marker remains; past GiveUpSeconds it removes the rest and answers false.
    [[nodiscard]] bool keepWaiting();
    // The wait for a task: `auto wait = WaitWhileDestroy(world).Wait(); co_await wait;`.
    [[nodiscard]] engine::TaskWaitAwaiter Wait() const;

    bool _currentDestroyFinished = false;
    std::vector<engine::ObjectHandle> _items;  // the marked objects present at creation

private:
    engine::World* world;
    double since;
};
