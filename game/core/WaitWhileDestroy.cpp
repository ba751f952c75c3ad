/*
 * Takes the start time when built, then searches the world afresh on each poll until no live
 * object carries a marker or the time limit has passed. The finished answer is latched, so later
 * polls return false without a search.
 */
#include "game/core/WaitWhileDestroy.h"

#include "game/core/WaitForDestroyComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <memory>

WaitWhileDestroy::WaitWhileDestroy(engine::World& scene) : world(&scene), since(engine::Time::TimeSinceStart())
{
    for (WaitForDestroyComponent* marker : scene.FindObjectsOfType<WaitForDestroyComponent>(true)) {
        _items.push_back(marker->Object().Handle());
    }
}

bool WaitWhileDestroy::keepWaiting()
{
    if (_currentDestroyFinished) return false;
    std::vector<WaitForDestroyComponent*> markers;
    for (WaitForDestroyComponent* marker : world->FindObjectsOfType<WaitForDestroyComponent>(true)) {
        if (!marker->Object().IsDestroyed()) markers.push_back(marker);
    }
    if (markers.empty()) {
        _currentDestroyFinished = true;
        return false;
    }
    // The clock runs from construction, not from the first poll: built at 10 s, the condition
    // gives up at the first poll at or after 15 s.
    if (engine::Time::TimeSinceStart() - since < GiveUpSeconds) return true;
    for (WaitForDestroyComponent* marker : markers) {
        engine::LogWarning("WaitWhileDestroy: '", marker->Object().Name(), "' still carries its destroy marker after ",
                           GiveUpSeconds, " s; the marker is removed");
        world->Destroy(marker);
    }
    _currentDestroyFinished = true;
    return false;
}

engine::TaskWaitAwaiter WaitWhileDestroy::Wait() const
{
    // The lambda shares ownership of a copy, so the wait can outlive a temporary it was made from.
    auto state = std::make_shared<WaitWhileDestroy>(*this);
    return engine::WaitWhile([state] { return state->keepWaiting(); });
}
