/*
 * Polls a leaf's finished flag from a task and then calls back; a leaf destroyed during the wait
 * ends the task without the call.
 */
#include "game/core/BeginLeafAnimation.h"

#include "game/core/Ball.h"

#include "engine/scene/ComponentHandle.h"

engine::Task BeginLeafAnimation::OnFinishedTask(std::function<void()> callback)
{
    // Resolved again after every wait, because the leaf may be gone when the task resumes.
    const engine::ComponentHandle<BeginLeafAnimation> self(this);
    for (;;) {
        BeginLeafAnimation* leaf = self.Get();
        if (!leaf) co_return;
        if (leaf->finished) break;
        auto step = Ball::WaitPhysicsStep();
        co_await step;
    }
    if (callback) callback();
}
