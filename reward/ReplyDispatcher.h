#pragma once
// The per-frame hand-out of queued reward-server replies that each reward module owns: at most
// one reply a frame, "TIPS" texts shown as a toast, others decoded into the reply record named
// by the reply and given to the one callback registered for that name. Main thread.

#include "reward/CGBase.h"
#include "reward/Message.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vesk {

class MessageBuffer;

class ReplyDispatcher {
public:
    using ReplyCallback = CGBase::ReplyCallback;

    // queue: the shared reply queue (NetworkManager::Buffer() in the game); not owned.
    explicit ReplyDispatcher(MessageBuffer& queue);
    ReplyDispatcher(const ReplyDispatcher&) = delete;
    ReplyDispatcher& operator=(const ReplyDispatcher&) = delete;

    // One callback per reply type name: a later one replaces the earlier.
    void AddMessageEvent(std::string receiveType, ReplyCallback callback);
    // Whether the received texts are written to the log (the module's debug switch).
    void SetDebugOn(std::function<bool()> isDebugOn);
    // Run after a "TIPS" reply was shown: the module clears what it keeps busy for a reply.
    void SetTipsAction(std::function<void()> action);

    // Takes and hands out the oldest queued reply; false when none waited.
    bool DispatchOne();
    // Hands out one reply that was already taken from the queue.
    void Dispatch(const Message& message);

    // The toast text of a "TIPS" reply: the text from its sixth character on, counted in code
    // points so a UTF-8 sequence is never cut.
    static std::string TipsText(std::string_view text);

private:
    void Decode(const Message& message, const std::string& text);

    MessageBuffer& queue;
    std::map<std::string, ReplyCallback, std::less<>> callbacks;
    std::function<bool()> isDebugOn;
    std::function<void()> tipsAction;
};

} // namespace vesk
