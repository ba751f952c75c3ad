#pragma once
// The small functions many subsystems share: preference key names, time arithmetic in Unix
// milliseconds (UTC), the installation id, MD5 hashing, weighted choice, version comparison,
// flat JSON helpers and the check of Chinese resident identity numbers. Main thread (the
// preferences and the random source are main-thread objects).

#include "engine/core/DateTime.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace VeskGames::Utils {

enum class TextEncoding { Utf8, Utf16LE };

class GameUtils {
public:
    static constexpr const char* CommonUtils_UDID = "__CommonUtils_UDID___";
    static constexpr const char* CommonUtils_OpenRewardAdTimes = "OpenRewardAdTimes";
    static constexpr const char* CommonUtils_TRACKIO = "TrackIOInit";
    static constexpr const char* CommonUtils_TRACKIOSEND = "TrackIOInitSend";
    static constexpr const char* CommonUtils_TrackIOFirstTime = "TrackIOFirstTime";
    static constexpr const char* CommonUtils_APPACTIVE = "APP_Active";
    static constexpr const char* CommonUtils_PlayerID = "PlayerId";
    static constexpr const char* CommonUtils_PlayerToken = "PlayerToken";
    static constexpr const char* CommonUtils_UserType = "Red_User_Type";
    static constexpr const char* CommonUtils_SubUserType = "Red_Sub_User_Type";
    static constexpr std::int64_t DAY_IN_MILLIS = 86400000;
    static constexpr std::int64_t HOUR_IN_MILLIS = 3600000;
    static constexpr std::int64_t MINUTE_IN_MILLIS = 60000;
    static engine::DateTime Jan1st1970() { return engine::DateTime::FromUnixMillis(0); }

    // Time; every "millis" is Unix milliseconds, UTC, 64-bit.
    static std::int64_t CurrentTimeMillis();
    static engine::DateTime ConvertTimeMillis(std::int64_t ms);
    static bool isSameDay(std::int64_t ms);  // false for 0
    static std::int64_t getTodayZeroTime(std::int64_t ms);  // today's when ms is 0
    static int GetTimeIntervalDays(const engine::DateTime& old, const engine::DateTime& now);
    static std::string TimeFormat(const engine::DateTime& time);  // "yyyy/MM/dd HH:mm:ss"
    static std::string formatLeftTime(std::int64_t ms);           // "hh:mm:ss", zeros when negative
    static std::int64_t ToUnixTimestamp(const engine::DateTime& time);  // seconds
    static engine::DateTime ToLocalDateTime(std::int64_t seconds);

    // Identity.
    static std::string GetUDID();
    static void SetUDID(std::string_view udid);
    static std::string GetAccount();
    static std::string GetUserLabel();

    // Hashing: 32 lower-case hex digits; "" for an empty input.
    static std::string MD5Encrypt(std::string_view input);
    static std::string MD5Encrypt(std::string_view input, TextEncoding encoding);
    // With length 16 the middle 16 digits, otherwise all 32.
    static std::string MD5Encrypt(std::string_view input, int length);

    // Choice and comparison.
    static int WeightRandom(const std::vector<int>& weights);  // -1 when nothing can be chosen
    static int compareVersion(std::string_view a, std::string_view b);

    // Text and JSON.
    static std::string Capitialize(std::string_view text);
    // {"key": "value",...} in the given order, values and keys escaped for JSON.
    static std::string DictionaryToJson(const std::vector<std::pair<std::string, std::string>>& entries);
    static std::string DictionaryToJson(const std::map<std::string, std::string>& entries);
    static std::string DictionaryToJson(std::initializer_list<std::pair<std::string, std::string>> entries);
    // The top-level keys with their values as text; empty for text that is not a JSON object.
    static std::map<std::string, std::string> JsonToDictionary(std::string_view json);

    // Other.
    static float screenBoundsWidth();
    static float screenBoundsHeight();
    static void RecordTime(const std::function<void()>& action, std::string_view name);
    static std::optional<std::type_index> GetClassByName(std::string_view typeName);
    static void DebugLogState(bool enabled);
    static bool IsIDCard(std::string_view id);
};

} // namespace VeskGames::Utils
