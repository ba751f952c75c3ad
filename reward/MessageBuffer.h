#pragma once
// The shared queue of reward-server replies, oldest first. Filled when a request completes,
// drained one reply per frame by the reward modules; every access takes the queue's own lock.

#include "reward/Message.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

class MessageBuffer {
public:
    MessageBuffer() = default;
    MessageBuffer(const MessageBuffer&) = delete;
    MessageBuffer& operator=(const MessageBuffer&) = delete;

    // Queues the body under the reply type name; false (nothing queued) for an empty body.
    [[nodiscard]] bool DecodeMsg(std::string_view body, std::string type, std::weak_ptr<CGBase> answered = {});

    [[nodiscard]] bool HasBufferedMessage() const;
    std::size_t Count() const;
    // The oldest reply, removed; nothing when the queue is empty.
    [[nodiscard]] std::optional<Message> GetBufferedMessage();

private:
    mutable std::mutex lock;
    std::deque<Message> messageQueue;
};

} // namespace vesk
