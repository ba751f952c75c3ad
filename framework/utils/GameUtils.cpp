/*
 * Collects stateless helpers for time, identity, hashing, weighted choice, versions, JSON and
 * identity numbers. The time functions build on ConvertTimeMillis and CurrentTimeMillis, and the
 * JSON writers share one template that escapes keys and values. The identity functions do keep
 * state: they read the preferences first and store a generated id there, so that later calls
 * return the same one. The identity number check runs from cheap tests to costly ones, and its
 * later steps rely on the earlier ones having proved that the text is digits.
 */
#include "framework/utils/GameUtils.h"

#include "framework/platform/DeviceUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeRegistry.h"
#include "engine/crypto/Guid.h"
#include "engine/crypto/Md5.h"
#include "engine/prefs/Prefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>

namespace VeskGames::Utils {

namespace {

// "00" for 0, a leading zero below 10, else the plain number (hours may need more digits).
std::string TwoDigits(std::int64_t value)
{
    // A 64-bit value needs at most 19 digits, a sign and the terminator, so 24 bytes cannot
    // truncate it.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

// JSON string escaping: quotes, backslashes and control characters; other bytes (UTF-8) pass.
std::string Escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative,
            // pass this test and be escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    return out;
}

// Every value is written as a JSON string, so a number in text form stays quoted. The order is
// that of the container, and no entries give "{}".
template <typename Entries>
std::string JoinJson(const Entries& entries)
{
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : entries) {
        if (!first) out += ",";
        first = false;
        out.append("\"").append(Escaped(key)).append("\": \"").append(Escaped(value)).append("\"");
    }
    return out + "}";
}

// Leading digits of a version component; a component that is not a number counts as 0.
long long VersionPart(std::string_view part, bool& wellFormed)
{
    long long value = 0;
    std::size_t i = 0;
    for (; i < part.size() && std::isdigit(static_cast<unsigned char>(part[i])); ++i) {
        // The cap keeps a long run of digits from overflowing: value never exceeds 10^12, so the
        // next multiplication by ten still fits. Components beyond the cap compare as equal.
        value = std::min<long long>(value * 10 + (part[i] - '0'), 1'000'000'000'000LL);
    }
    // Stopping before the end means a non-digit was met. "3b" still yields 3, but marks the
    // version as malformed, as an empty component does.
    if (i != part.size() || part.empty()) wellFormed = false;
    return value;
}

// The parts are views into text, which must outlive them. Text with n dots gives n + 1 parts,
// empty ones included, so "1..2" gives "1", "" and "2", and an empty text gives one empty part.
std::vector<std::string_view> SplitDots(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Looks only at the first two characters, which must match one of the listed prefixes.
bool IsRegionCode(std::string_view id)
{
    static constexpr std::array<std::string_view, 35> codes = {
        "11", "22", "35", "44", "53", "12", "23", "36", "45", "54", "13", "31", "37", "46", "61", "14", "32", "41",
        "50", "62", "15", "33", "42", "51", "63", "21", "34", "43", "52", "64", "65", "71", "81", "82", "91"};
    return std::find(codes.begin(), codes.end(), id.substr(0, 2)) != codes.end();
}

bool IsValidDate(int year, int month, int day)
{
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() knows month lengths and leap years, so 30 February, month 0 and 29 February 1900 are
    // all refused.
    return date.ok();
}

// std::stoi throws on text without digits, so callers check the whole id with AllDigits before
// cutting pieces from it.
int Number(std::string_view digits) { return std::stoi(std::string(digits)); }

} // namespace

std::int64_t GameUtils::CurrentTimeMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

engine::DateTime GameUtils::ConvertTimeMillis(std::int64_t ms) { return engine::DateTime::FromUnixMillis(ms); }

bool GameUtils::isSameDay(std::int64_t ms)
{
    if (ms == 0) return false;
    // Compares calendar days, not elapsed time: 23:59 and 00:01 two minutes later are different
    // days.
    return ConvertTimeMillis(ms).DayNumber() == ConvertTimeMillis(CurrentTimeMillis()).DayNumber();
}

std::int64_t GameUtils::getTodayZeroTime(std::int64_t ms)
{
    const std::int64_t at = ms == 0 ? CurrentTimeMillis() : ms;
    return ConvertTimeMillis(at).Date().WallMillis();
}

int GameUtils::GetTimeIntervalDays(const engine::DateTime& old, const engine::DateTime& now)
{
    // Counts day boundaries rather than full 24-hour spans, so 23:00 to 01:00 the next day is 1.
    // The result is negative when now falls on an earlier day than old.
    return static_cast<int>(now.DayNumber() - old.DayNumber());
}

std::string GameUtils::TimeFormat(const engine::DateTime& time) { return time.Format("yyyy/MM/dd HH:mm:ss"); }

std::string GameUtils::formatLeftTime(std::int64_t ms)
{
    // A time already past shows as zeros rather than as negative parts.
    const std::int64_t left = std::max<std::int64_t>(ms, 0);
    // Hours are not wrapped at 24. For 3,725,000 ms the parts are 1, 2 and 5, giving "01:02:05";
    // leftover milliseconds are dropped.
    const std::int64_t hours = left / HOUR_IN_MILLIS;
    const std::int64_t minutes = left % HOUR_IN_MILLIS / MINUTE_IN_MILLIS;
    const std::int64_t seconds = left % HOUR_IN_MILLIS % MINUTE_IN_MILLIS / 1000;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::int64_t GameUtils::ToUnixTimestamp(const engine::DateTime& time)
{
    // A time of unspecified kind counts as UTC here.
    const engine::DateTime utc =
        time.Kind() == engine::DateTimeKind::Local ? time.ToUniversalTime() : engine::DateTime::FromUnixMillis(time.WallMillis());
    const std::int64_t millis = utc.WallMillis();
    // Rounds down on both sides of 1970. Plain division would round negative values towards zero;
    // here -1500 ms gives -((1500 + 999) / 1000) = -2, and -1000 gives exactly -1.
    return millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
}

engine::DateTime GameUtils::ToLocalDateTime(std::int64_t seconds)
{
    return engine::DateTime::FromUnixMillis(seconds * 1000).ToLocalTime();
}

std::string GameUtils::GetUDID()
{
    std::string udid = engine::Prefs::GetString(CommonUtils_UDID);
    if (!udid.empty()) return udid;
    // The id is made once, when none is stored, and saved before it is returned, so later calls
    // take the early return above. SetUDID writes the same key and so replaces it.
    udid = engine::Guid::New().ToString() + "-" + std::to_string(CurrentTimeMillis());
    engine::Prefs::SetString(CommonUtils_UDID, udid);
    return udid;
}

void GameUtils::SetUDID(std::string_view udid) { engine::Prefs::SetString(CommonUtils_UDID, udid); }

std::string GameUtils::GetAccount()
{
    // The sources are tried in order: the device id, the stored account, then a new GUID. A device
    // id is not stored, so it takes precedence over a saved account whenever the device gives one.
    std::string account = DeviceUtils::getDeviceIdfa();
    if (!account.empty()) return account;
    account = engine::Prefs::GetString("vesk_account");
    if (!account.empty()) return account;
    account = engine::Guid::New().ToStringN();
    engine::Prefs::SetString("vesk_account", account);
    return account;
}

std::string GameUtils::GetUserLabel() { return engine::Prefs::GetString("userLabel", ""); }

std::string GameUtils::MD5Encrypt(std::string_view input)
{
    if (input.empty()) return "";
    return engine::Md5Hex(input);
}

std::string GameUtils::MD5Encrypt(std::string_view input, TextEncoding encoding)
{
    if (input.empty()) return "";
    if (encoding == TextEncoding::Utf8) return engine::Md5Hex(input);
    // UTF-16 little-endian code units of the UTF-8 text.
    std::string bytes;
    for (std::size_t i = 0; i < input.size();) {
        const auto lead = static_cast<unsigned char>(input[i]);
        std::uint32_t code = lead;
        std::size_t length = 1;
        // The lead byte tells the length of the sequence, and the mask keeps its payload bits. For
        // C3 A9 the lead gives 3, and the next byte makes it (3 << 6) | 0x29 = 0xE9.
        if (lead >= 0xF0) { code = lead & 0x07u; length = 4; }
        else if (lead >= 0xE0) { code = lead & 0x0Fu; length = 3; }
        else if (lead >= 0xC0) { code = lead & 0x1Fu; length = 2; }
        // The second condition stops at the end of the input when the last sequence is cut short.
        for (std::size_t k = 1; k < length && i + k < input.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(input[i + k]) & 0x3Fu);
        }
        i += length;
        auto unit = [&](std::uint32_t value) {
            bytes += static_cast<char>(value & 0xFFu);
            bytes += static_cast<char>((value >> 8) & 0xFFu);
        };
        // Code points above 0xFFFF need two units, a surrogate pair. 0x1F600 less 0x10000 is
        // 0xF600, which splits into 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            unit(0xD800 + (code >> 10));
            unit(0xDC00 + (code & 0x3FFu));
        } else {
            unit(code);
        }
    }
    return engine::Md5Hex(bytes);
}

std::string GameUtils::MD5Encrypt(std::string_view input, int length)
{
    const std::string full = MD5Encrypt(input);
    // Takes characters 8 to 23 of the digest. The size test keeps substr from throwing on the
    // empty result of an empty input.
    if (length == 16 && full.size() == 32) return full.substr(8, 16);
    return full;
}

int GameUtils::WeightRandom(const std::vector<int>& weights)
{
    // A negative weight cannot be chosen and takes nothing from the others.
    long long total = 0;
    // Summed in 64 bits, because several large int weights could overflow an int.
    for (const int weight : weights) total += std::max(weight, 0);
    if (total <= 0) return -1;
    const int r = engine::Random::Range(0, static_cast<int>(std::min<long long>(total, 0x7fffffff)));
    long long running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += std::max(weights[i], 0);
        // Each index owns as many values of r as its weight. With weights 2, 0, 3, r = 0 or 1
        // picks index 0 and r = 2 to 4 picks index 2; a zero weight never moves the sum past r, so
        // it is never picked.
        if (running > r) return static_cast<int>(i);
    }
    return -1;
}

int GameUtils::compareVersion(std::string_view a, std::string_view b)
{
    const std::vector<std::string_view> left = SplitDots(a);
    const std::vector<std::string_view> right = SplitDots(b);
    bool wellFormed = true;
    const std::size_t count = std::max(left.size(), right.size());
    int result = 0;
    for (std::size_t i = 0; i < count && result == 0; ++i) {
        // A missing component counts as 0, so "1.2" equals "1.2.0". Components compare as numbers,
        // which puts "1.10" after "1.9". The loop ends at the first difference, so malformed
        // components after it raise no warning.
        const long long x = i < left.size() ? VersionPart(left[i], wellFormed) : 0;
        const long long y = i < right.size() ? VersionPart(right[i], wellFormed) : 0;
        if (x != y) result = x > y ? 1 : -1;
    }
    if (!wellFormed) engine::LogWarning("a version is not made of numbers: \"", a, "\" or \"", b, "\"");
    return result;
}

std::string GameUtils::Capitialize(std::string_view text)
{
    if (text.empty()) return "";
    std::string out(text);
    // Only the first byte changes. The cast is needed because toupper is undefined for negative
    // values other than EOF.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string GameUtils::DictionaryToJson(const std::vector<std::pair<std::string, std::string>>& entries)
{
    return JoinJson(entries);
}

std::string GameUtils::DictionaryToJson(const std::map<std::string, std::string>& entries) { return JoinJson(entries); }

std::string GameUtils::DictionaryToJson(std::initializer_list<std::pair<std::string, std::string>> entries)
{
    return JoinJson(entries);
}

std::map<std::string, std::string> GameUtils::JsonToDictionary(std::string_view json)
{
    std::map<std::string, std::string> result;
    // The false argument turns off exceptions: bad text yields a discarded value, which is not an
    // object and so ends in the warning below.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        engine::LogWarning("not a JSON object: ", json.substr(0, 80));
        return result;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string()) result[key] = value.get<std::string>();
        else if (value.is_null()) result[key] = "";
        else if (value.is_boolean()) result[key] = value.get<bool>() ? "True" : "False";
        else result[key] = value.dump();
    }
    return result;
}

float GameUtils::screenBoundsWidth() { return static_cast<float>(engine::Screen::Width()); }

float GameUtils::screenBoundsHeight() { return static_cast<float>(engine::Screen::Height()); }

void GameUtils::RecordTime(const std::function<void()>& action, std::string_view name)
{
    // A steady clock is not affected by changes to the system time, so the measured span cannot
    // come out negative.
    const auto start = std::chrono::steady_clock::now();
    if (action) action();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    engine::LogInfo("Execute ", name, ": ", elapsed.count(), "ms");
}

std::optional<std::type_index> GameUtils::GetClassByName(std::string_view typeName)
{
    if (auto entry = engine::TypeRegistry::Find(typeName)) return entry->type;
    return std::nullopt;
}

void GameUtils::DebugLogState(bool enabled) { engine::Log::SetEnabled(enabled); }

bool GameUtils::IsIDCard(std::string_view id)
{
    if (id.size() == 18) {
        const std::string_view body = id.substr(0, 17);
        // A 17-digit body below 10^16 starts with 0 and is refused. Having only digits here also
        // makes the conversions below valid.
        if (!AllDigits(body) || std::stoll(std::string(body)) < 10'000'000'000'000'000LL) return false;
        const char last = id[17];
        if (!std::isdigit(static_cast<unsigned char>(last)) && last != 'x' && last != 'X') return false;
        if (!IsRegionCode(id)) return false;
        // Characters 6 to 13 hold the birth date as yyyymmdd.
        if (!IsValidDate(Number(id.substr(6, 4)), Number(id.substr(10, 2)), Number(id.substr(12, 2)))) return false;
        static constexpr int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
        static constexpr char checks[11] = {'1', '0', 'x', '9', '8', '7', '6', '5', '4', '3', '2'};
        int sum = 0;
        // The sum is at most 900, as the weights add up to 100 and a digit is at most 9.
        for (int i = 0; i < 17; ++i) sum += (id[static_cast<std::size_t>(i)] - '0') * weights[i];
        // The remainder picks the expected last character: 0 expects '1', 2 expects 'x'. Lowering
        // the case lets 'X' match too.
        return checks[sum % 11] == std::tolower(static_cast<unsigned char>(last));
    }
    if (id.size() == 15) {
        if (!AllDigits(id) || std::stoll(std::string(id)) < 100'000'000'000'000LL) return false;
        if (!IsRegionCode(id)) return false;
        // The 15-digit form has a two-digit year, always read as 19yy, so "85" means 1985. It
        // carries no check character, so the date is the last test.
        return IsValidDate(1900 + Number(id.substr(6, 2)), Number(id.substr(8, 2)), Number(id.substr(10, 2)));
    }
    return false;
}

} // namespace VeskGames::Utils
