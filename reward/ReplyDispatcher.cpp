#include "reward/ReplyDispatcher.h"

#include "reward/GCBase.h"
#include "reward/MessageBuffer.h"
#include "reward/ReplyTypes.h"

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"

#include "framework/ui/TipsManager.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace vesk {

namespace {

constexpr const char* DecodeError = "捕获到消息错误,类型为:";
constexpr std::size_t TipsPrefixCharacters = 5;

bool IsWhole(const engine::Json& number)
{
    if (!number.is_number_float()) return true;
    const double value = number.get<double>();
    return value == static_cast<double>(static_cast<long long>(value));
}

// Where the reply gives a value whose kind differs from what the record holds there (a text
// for a number, a list for an object), the path of the first such value; empty when all fit.
// A record field with no value yet (null) takes any kind; null in the reply counts as absent.
std::string FirstMismatch(const engine::Json& expected, const engine::Json& given, const std::string& path)
{
    if (given.is_null() || expected.is_null()) return {};
    if (expected.is_number()) {
        if (!given.is_number() || given.is_boolean()) return path;
        if (!expected.is_number_float() && !IsWhole(given)) return path;
        return {};
    }
    if (expected.is_boolean() != given.is_boolean() || expected.is_string() != given.is_string() ||
        expected.is_array() != given.is_array() || expected.is_object() != given.is_object())
        return path;
    if (expected.is_array() && !expected.empty()) {
        for (std::size_t i = 0; i < given.size(); ++i) {
            std::string inner = FirstMismatch(expected.front(), given[i], path + "[" + std::to_string(i) + "]");
            if (!inner.empty()) return inner;
        }
    }
    if (expected.is_object()) {
        for (const auto& [key, value] : expected.items()) {
            const auto found = given.find(key);
            if (found == given.end()) continue;
            std::string inner = FirstMismatch(value, *found, path.empty() ? key : path + "." + key);
            if (!inner.empty()) return inner;
        }
    }
    return {};
}

} // namespace

ReplyDispatcher::ReplyDispatcher(MessageBuffer& replies) : queue(replies) {}

void ReplyDispatcher::AddMessageEvent(std::string receiveType, ReplyCallback callback)
{
    callbacks.insert_or_assign(std::move(receiveType), std::move(callback));
}

void ReplyDispatcher::SetDebugOn(std::function<bool()> debugOn) { isDebugOn = std::move(debugOn); }

void ReplyDispatcher::SetTipsAction(std::function<void()> action) { tipsAction = std::move(action); }

bool ReplyDispatcher::DispatchOne()
{
    std::optional<Message> message = queue.GetBufferedMessage();
    if (!message) return false;
    Dispatch(*message);
    return true;
}

void ReplyDispatcher::Dispatch(const Message& message)
{
    const std::string& text = message.Payload();
    if (isDebugOn && isDebugOn()) {
        engine::LogInfo("收到服务器消息", message.Type());
        engine::LogInfo("收到服务器消息", text);
    }
    if (text.find("TIPS") != std::string::npos) {
        if (!::TipsManager::ShowTipsIfPresent(TipsText(text))) {
            engine::LogWarning("a TIPS reply to ", message.Type(), " had no toast to show it");
        }
        // No reply record comes for this request: its sender's own error action (which undoes
        // what it keeps busy) and the module's action run instead of a callback.
        if (const std::shared_ptr<CGBase> request = message.Request()) request->InvokeErrorAction();
        if (tipsAction) tipsAction();
        return;
    }
    Decode(message, text);
}

void ReplyDispatcher::Decode(const Message& message, const std::string& text)
{
    const std::string& type = message.Type();
    std::unique_ptr<GCBase> reply = ReplyTypes::Create(type);
    if (!reply) {
        engine::LogError(DecodeError, type, " no reply record has this name");
        return;
    }
    const std::optional<engine::Json> json = engine::ParseJson(text, type);
    if (!json || !json->is_object()) {
        engine::LogError(DecodeError, type, " the reply is not a JSON object");
        return;
    }
    const std::string mismatch = FirstMismatch(reply->ToJson(), *json, "");
    if (!mismatch.empty()) {
        engine::LogError(DecodeError, type, " the reply's ", mismatch, " is of the wrong kind");
        return;
    }
    if (!reply->FromJson(*json, type)) {
        engine::LogError(DecodeError, type, " the reply could not be read");
        return;
    }
    const auto found = callbacks.find(type);
    if (found == callbacks.end() || !found->second) return;
    try {
        found->second(*reply);
    } catch (const std::exception& error) {  // a callback reading the reply further may throw
        engine::LogError(DecodeError, type, " ", error.what());
    }
}

std::string ReplyDispatcher::TipsText(std::string_view text)
{
    std::size_t at = 0;
    for (std::size_t skipped = 0; skipped < TipsPrefixCharacters && at < text.size(); ++skipped) {
        ++at;
        // Continuation bytes (10xxxxxx) belong to the code point just passed.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return std::string(text.substr(at));
}

} // namespace vesk
