/*
 * Keeps replies in arrival order; each access locks only for its own step.
 */
#include "reward/MessageBuffer.h"

#include <utility>

namespace vesk {

bool MessageBuffer::DecodeMsg(std::string_view body, std::string type, std::weak_ptr<CGBase> answered)
{
    if (body.empty()) return false;
    // Copies the body before locking, so a long reply does not hold up other threads.
    Message message(std::move(type), std::string(body), std::move(answered));
    const std::scoped_lock guard(lock);
    messageQueue.push_back(std::move(message));
    return true;
}

// Count() takes the lock; taking it here too would lock a non-recursive mutex twice.
bool MessageBuffer::HasBufferedMessage() const { return Count() > 0; }

std::size_t MessageBuffer::Count() const
{
    const std::scoped_lock guard(lock);
    return messageQueue.size();
}

std::optional<Message> MessageBuffer::GetBufferedMessage()
{
    const std::scoped_lock guard(lock);
    if (messageQueue.empty()) return std::nullopt;
    Message oldest = std::move(messageQueue.front());
    messageQueue.pop_front();
    return oldest;
}

} // namespace vesk
