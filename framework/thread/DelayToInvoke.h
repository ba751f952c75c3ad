#pragma once
// Runs an action after some seconds of scaled game time, or on the next frame, from a task on
// the DelayToInvoke manager (or, with the Task forms, on a component of the caller's own).
// Main thread only.

#include "engine/tasks/Task.h"

#include "framework/singleton/SingletonComponent.h"

#include <functional>

class DelayToInvoke : public VeskGames::Singleton::SingletonComponent<DelayToInvoke> {
public:
    static void StartDelayToInvokeDo(std::function<void()> _action, float _delaySeconds);
    static void StartDelayToInvokeDoNextFrame(std::function<void()> action);

    // The tasks, not started.
    static engine::Task DelayToInvokeDo(std::function<void()> _action, float _delaySeconds);
    static engine::Task DelayToInvokeDoNextFrame(std::function<void()> action);
};
