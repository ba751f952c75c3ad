#pragma once
// A small state machine whose states are registered under a tag (an enumeration value or any
// ordered key) and which owns them; every state reaches the machine's owner. Main thread.

#include "framework/state/ModeStateBase.h"
#include "framework/utils/StringFormat.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

// The text of a tag in the machine's messages: an enumeration's ToString(tag) when one is found
// by argument-dependent lookup, else its number; a string as it is; a number as its digits.
template <typename TKey>
std::string TagText(const TKey& tag)
{
    return ArgumentText(tag);
}

template <typename TKey, typename T>
class ModeSystem {
public:
    using State = ModeStateBase<TKey, T>;

    explicit ModeSystem(T owner) : ownerValue(std::move(owner)) {}
    ModeSystem(const ModeSystem&) = delete;
    ModeSystem& operator=(const ModeSystem&) = delete;

    const T& Owner() const { return ownerValue; }
    // The tag of the state entered last; a value-initialised TKey before the first SetState.
    const TKey& StateTag() const { return stateTag; }
    // The state entered last; nullptr before the first SetState. A deleted current state stays
    // current (and alive) until the next SetState.
    State* CurrentState() const { return currentState; }

    // Registers the state under the tag and gives it this machine. A tag already taken keeps
    // its first state: the error is logged, the new state is destroyed and false is returned.
    bool AddState(TKey tag, std::unique_ptr<State> state)
    {
        BUBBLES_ASSERT(state != nullptr);
        if (states.contains(tag)) {
            engine::LogError("已存在不要重复添加");
            return false;
        }
        state->mSystem = this;
        state->owner = &ownerValue;
        states.emplace(std::move(tag), std::move(state));
        return true;
    }

    // Creates a TState with its default constructor and registers it. Returns it, or nullptr
    // when the tag was taken (the new state is destroyed, the first one stays).
    template <typename TState>
    TState* AddState(TKey tag)
    {
        static_assert(std::is_base_of_v<State, TState>, "a state derives from ModeStateBase");
        auto state = std::make_unique<TState>();
        TState* const created = state.get();
        return AddState(std::move(tag), std::move(state)) ? created : nullptr;
    }

    // The state of the tag as a TState; nullptr when the tag is not registered, and nullptr
    // with a logged error when its state is of another type.
    template <typename TState>
    TState* GetState(const TKey& tag) const
    {
        const auto found = states.find(tag);
        if (found == states.end()) return nullptr;
        auto* const state = dynamic_cast<TState*>(found->second.get());
        if (state == nullptr) engine::LogError("the state of ", TagText(tag), " is of another type");
        return state;
    }

    // Removes the tag's state; logs "不存在" when the tag is not registered. The current state
    // stays current until the next SetState, which leaves it and then destroys it.
    void DeleteState(const TKey& tag)
    {
        const auto found = states.find(tag);
        if (found == states.end()) {
            engine::LogError("不存在");
            return;
        }
        if (found->second.get() == currentState) deletedCurrent = std::move(found->second);
        states.erase(found);
    }

    // Leaves the current state (if any) and enters the tag's state, also when it is the current
    // one. An unregistered tag is logged as an error and changes nothing.
    void SetState(const TKey& tag)
    {
        if (!states.contains(tag)) {
            engine::LogError("不存在状态:", TagText(tag));
            return;
        }
        stateTag = tag;
        if (currentState != nullptr) currentState->DoBeforeLeaving();
        // The left state, when it was deleted while current, lives until the switch is done.
        std::unique_ptr<State> left = currentState == deletedCurrent.get() ? std::move(deletedCurrent) : nullptr;
        // The leave hook may have changed the registrations, so the tag is looked up again.
        const auto found = states.find(tag);
        if (found == states.end()) {
            engine::LogError("不存在状态:", TagText(tag));
            if (left) deletedCurrent = std::move(left);
            return;
        }
        currentState = found->second.get();
        currentState->DoBeforeEntering();
    }

private:
    T ownerValue;
    TKey stateTag{};
    std::map<TKey, std::unique_ptr<State>> states;
    State* currentState = nullptr;
    std::unique_ptr<State> deletedCurrent;   // set only while a deleted state is still current
};
