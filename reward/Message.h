#pragma once
// One queued reply of the reward server: the reply type name and the response body, untouched.
// A plain value; made on the main thread when a request completes and taken from the queue there.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace vesk {

class CGBase;

class Message {
public:
    // Width constants of a framed protocol the server never used; nothing reads them.
    static constexpr int MsgTypeLen = 2;
    static constexpr int MsgSizeLen = 2;
    static constexpr int MinMsgLen = 4;
    static constexpr int MaxMsgLen = 32768;
    // Payloads are UTF-8 text.
    static constexpr const char* DefaultEncoding = "UTF-8";

    Message() = default;
    Message(std::string type, std::string payload, std::weak_ptr<CGBase> answered = {})
        : mType(std::move(type)), mPayload(std::move(payload)), request(std::move(answered))
    {
    }

    const std::string& Type() const { return mType; }
    std::int32_t Length() const { return mLength; }  // never set: the payload knows its size
    const std::string& Payload() const { return mPayload; }
    // The request this answers, while its sender still holds it.
    std::shared_ptr<CGBase> Request() const { return request.lock(); }

private:
    std::string mType;
    std::int32_t mLength = 0;
    std::string mPayload;  // the body's bytes
    std::weak_ptr<CGBase> request;
};

} // namespace vesk
