#pragma once
// The base of a state of a tag-keyed ModeSystem. The machine owns its states and sets their
// machine when it registers them; the hooks run on the thread that switches (the main thread).

#include "engine/core/Assert.h"

template <typename TKey, typename T>
class ModeSystem;

template <typename TKey, typename T>
class ModeStateBase {
public:
    ModeStateBase() = default;
    ModeStateBase(const ModeStateBase&) = delete;
    ModeStateBase& operator=(const ModeStateBase&) = delete;
    virtual ~ModeStateBase() = default;

    // The machine the state is registered in; nullptr until then (and for a refused state).
    ModeSystem<TKey, T>* MSystem() const { return mSystem; }
    // The machine's owner; only a registered state has one.
    const T& Owner() const
    {
        BUBBLES_ASSERT(owner != nullptr);
        return *owner;
    }

    // Run when the machine leaves the state, before it enters the next one.
    virtual void DoBeforeLeaving() {}
    // Run when the machine makes the state current, also when it was current already.
    virtual void DoBeforeEntering() {}
    // Not called by the machine: an owner that wants per-frame work calls it on CurrentState().
    virtual void StateUpdate() {}

private:
    friend class ModeSystem<TKey, T>;

    ModeSystem<TKey, T>* mSystem = nullptr;
    const T* owner = nullptr;   // the machine's owner field; the machine outlives its states
};
