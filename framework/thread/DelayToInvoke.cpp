/*
 * Wraps each action in a coroutine that waits first and then calls it; the static starters run
 * that task on the singleton.
 */
#include "framework/thread/DelayToInvoke.h"

#include "engine/tasks/Waits.h"

void DelayToInvoke::StartDelayToInvokeDo(std::function<void()> _action, float _delaySeconds)
{
    // When Instance() returns null, the action is dropped and never runs.
    if (DelayToInvoke* self = Instance()) self->StartTask(DelayToInvokeDo(std::move(_action), _delaySeconds));
}

void DelayToInvoke::StartDelayToInvokeDoNextFrame(std::function<void()> action)
{
    if (DelayToInvoke* self = Instance()) self->StartTask(DelayToInvokeDoNextFrame(std::move(action)));
}

engine::Task DelayToInvoke::DelayToInvokeDo(std::function<void()> _action, float _delaySeconds)
{
    co_await engine::WaitSeconds(_delaySeconds);
    // Calling an empty std::function would throw std::bad_function_call, so it is skipped.
    if (_action) _action();
}

engine::Task DelayToInvoke::DelayToInvokeDoNextFrame(std::function<void()> action)
{
    co_await engine::WaitNextFrame();
    if (action) action();
}
