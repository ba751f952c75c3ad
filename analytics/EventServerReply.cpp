/*
 * Turns the text of the two answers into records in two steps: ParseObject accepts text whose top
 * level is a JSON object, then the Take helpers copy single members out of it. The helpers share
 * one convention: an absent or null member is fine and leaves its target alone, while one of the
 * wrong type writes the reason to error and returns false. The first false ends the parse, so the
 * caller gets a whole record or nothing.
 */
#include "analytics/EventServerReply.h"

#include "engine/json/Json.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace VeskGames::Tracking {

namespace {

// The body as a JSON object; nothing (with the reason) otherwise.
std::optional<engine::Json> ParseObject(std::string_view text, std::string& error)
{
    if (text.empty()) {
        error = "the answer is empty";
        return std::nullopt;
    }
    // The false argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, which the next test catches.
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    return json;
}

// A 32-bit member into out (left as it is when absent or null); false when of another type.
bool TakeInt(const engine::Json& object, const char* key, int& out, std::string& error)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return true;
    // A fraction such as 1.5 is refused, and so is 3000000000, which is whole but too large for a
    // 32-bit int. The range test has to come before the cast below.
    if (!found->is_number_integer() || !std::in_range<int>(found->get<std::int64_t>())) {
        error = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    out = static_cast<int>(found->get<std::int64_t>());
    return true;
}

// Entries gather in a local list that moves to out once they have all passed, so one bad entry
// rejects the whole table. An absent table leaves out without a value, while [] gives a present
// list with no entries.
bool TakeKeys(const engine::Json& object, std::optional<std::vector<EventKey>>& out, std::string& error)
{
    const auto found = object.find("data");
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_array()) {
        error = "\"data\" is not an array";
        return false;
    }
    std::vector<EventKey> keys;
    for (const engine::Json& item : *found) {
        const auto name = item.is_object() ? item.find("name") : item.end();
        if (!item.is_object() || name == item.end() || !name->is_string()) {
            error = "an entry of \"data\" has no name";
            return false;
        }
        // Just the name is required: an entry without the numbers keeps id 0 and off 0, so it
        // neither renames nor drops its event.
        EventKey key{.id = 0, .name = name->get<std::string>(), .off = 0};
        if (!TakeInt(item, "id", key.id, error) || !TakeInt(item, "off", key.off, error)) return false;
        keys.push_back(std::move(key));
    }
    out = std::move(keys);
    return true;
}

} // namespace

std::optional<ConfigAuthData> EventServerReply::ParseAuth(std::string_view text, std::string& error)
{
    const std::optional<engine::Json> json = ParseObject(text, error);
    if (!json) return std::nullopt;
    ConfigAuthData auth;
    if (!TakeInt(*json, "intervalTime", auth.intervalTime, error) || !TakeInt(*json, "poolSize", auth.poolSize, error) ||
        !TakeInt(*json, "loginRetryCount", auth.loginRetryCount, error) || !TakeKeys(*json, auth.data, error)) {
        return std::nullopt;
    }
    // Runs after the reads to catch both an absent member, still 0 from the record, and a sent 0
    // or negative one: a poolSize of -5 becomes 30. loginRetryCount has no such floor and is
    // passed on as read.
    if (auth.intervalTime <= 0) auth.intervalTime = DefaultIntervalTime;
    if (auth.poolSize <= 0) auth.poolSize = DefaultPoolSize;
    return auth;
}

std::optional<EventHandlerData> EventServerReply::ParseBatch(std::string_view text, std::string& error)
{
    const std::optional<engine::Json> json = ParseObject(text, error);
    if (!json) return std::nullopt;
    EventHandlerData reply;
    if (!TakeKeys(*json, reply.data, error)) return std::nullopt;
    return reply;
}

} // namespace VeskGames::Tracking
