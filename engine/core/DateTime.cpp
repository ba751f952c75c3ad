/*
 * Holds a moment as wall-clock milliseconds since 1970-01-01, plus a kind that says whether the
 * clock is UTC or local. Calendar and clock fields are worked out from that number on each call,
 * splitting it into a day number and the milliseconds within the day. Only the conversions between
 * kinds consult the time zone; Format and ParseDefault use the fields as they stand.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr std::int64_t MillisPerDay = 86400000;

// C++ division rounds towards zero, so this takes one off when the signs differ and something
// remains: -1 ms falls on day -1, not day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 from a civil date and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int year, int month, int day)
{
    const std::chrono::sys_days days = std::chrono::year_month_day(
        std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)), std::chrono::day(static_cast<unsigned>(day)));
    return days.time_since_epoch().count();
}

std::chrono::year_month_day CivilFromDays(std::int64_t days)
{
    return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(days)));
}

std::string Padded(int value, int width)
{
    char buffer[16];
    // The width is a minimum: 7 at width 2 gives "07", while a longer number is not cut.
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

} // namespace

DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second, int millisecond,
                              DateTimeKind kind)
{
    // The time fields are only summed, so hour 24 or second 60 runs on into the following day or
    // minute.
    const std::int64_t millis = DaysFromCivil(year, month, day) * MillisPerDay +
                                ((hour * 60 + minute) * 60 + second) * std::int64_t{1000} + millisecond;
    return DateTime(millis, kind);
}

DateTime DateTime::UtcNow()
{
    const auto now = std::chrono::system_clock::now();
    return FromUnixMillis(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

std::int64_t DateTime::DayNumber() const { return FloorDiv(wallMillis, MillisPerDay); }

int DateTime::Year() const { return static_cast<int>(CivilFromDays(DayNumber()).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilFromDays(DayNumber()).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilFromDays(DayNumber()).day())); }

namespace {
// Stays within 0..86399999 before 1970 too: -1 gives 86399999, which reads as 23:59:59.999.
std::int64_t MillisOfDay(std::int64_t wallMillis) { return wallMillis - FloorDiv(wallMillis, MillisPerDay) * MillisPerDay; }
} // namespace

int DateTime::Hour() const { return static_cast<int>(MillisOfDay(wallMillis) / 3600000); }
int DateTime::Minute() const { return static_cast<int>(MillisOfDay(wallMillis) / 60000 % 60); }
int DateTime::Second() const { return static_cast<int>(MillisOfDay(wallMillis) / 1000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>(MillisOfDay(wallMillis) % 1000); }

// Midnight of the same day on the same clock; the kind carries over.
DateTime DateTime::Date() const { return DateTime(DayNumber() * MillisPerDay, kind); }

DateTime DateTime::ToUniversalTime() const
{
    if (kind == DateTimeKind::Utc) return *this;
    // The C library knows the local zone: mktime reads wall-clock fields as local time.
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0.
    fields.tm_year = Year() - 1900;
    fields.tm_mon = Month() - 1;
    fields.tm_mday = Day();
    fields.tm_hour = Hour();
    fields.tm_min = Minute();
    fields.tm_sec = Second();
    // A negative value leaves it to mktime to work out whether daylight saving applies on that
    // date.
    fields.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&fields);
    // std::tm holds whole seconds only, so the milliseconds are put back here.
    return DateTime(static_cast<std::int64_t>(seconds) * 1000 + Millisecond(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (kind == DateTimeKind::Local) return *this;
    // Rounded down to match Millisecond(): -1 ms is second -1 plus 999 ms.
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(wallMillis, 1000));
    std::tm fields{};
    // Fills the caller's struct, unlike localtime, whose shared result another thread could
    // overwrite.
    localtime_r(&seconds, &fields);
    // Building from local fields shifts the stored number itself: two hours ahead of UTC it grows
    // by 7200000.
    return FromFields(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                      fields.tm_sec, Millisecond(), DateTimeKind::Local);
}

std::string DateTime::Format(std::string_view pattern) const
{
    std::string out;
    std::size_t i = 0;
    // Length of the run of one letter from i. It is at least 1 for the letter at i, so the loop
    // below always advances.
    auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        return n;
    };
    while (i < pattern.size()) {
        const char c = pattern[i];
        const std::size_t n = run(c);
        switch (c) {
        // Fewer than four letters give the last two digits: 2024 becomes "24".
        case 'y': out += n >= 4 ? Padded(Year(), 4) : Padded(Year() % 100, 2); break;
        case 'M': out += n >= 2 ? Padded(Month(), 2) : std::to_string(Month()); break;
        case 'd': out += n >= 2 ? Padded(Day(), 2) : std::to_string(Day()); break;
        case 'H': out += n >= 2 ? Padded(Hour(), 2) : std::to_string(Hour()); break;
        case 'h': {
            // Hours 0 and 12 both show as 12; 15 shows as 3.
            const int twelve = Hour() % 12 == 0 ? 12 : Hour() % 12;
            out += n >= 2 ? Padded(twelve, 2) : std::to_string(twelve);
            break;
        }
        case 'm': out += n >= 2 ? Padded(Minute(), 2) : std::to_string(Minute()); break;
        case 's': out += n >= 2 ? Padded(Second(), 2) : std::to_string(Second()); break;
        // Cuts instead of rounding: 45 ms is "045", so "ff" gives "04". Runs beyond three letters
        // add nothing.
        case 'f': out += Padded(Millisecond(), 3).substr(0, std::min<std::size_t>(n, 3)); break;
        case 't': out += Hour() < 12 ? (n >= 2 ? "AM" : "A") : (n >= 2 ? "PM" : "P"); break;
        // Other characters are copied as they are. There is no escape, so the letters handled
        // above cannot appear literally.
        default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseDefault(std::string_view text)
{
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char half[3] = {};
    // sscanf needs a terminating null, which a string_view does not promise.
    const std::string owned(text);
    // All seven fields must be read, as in "3/9/2024 4:05:06 PM". The width in %2s leaves room in
    // half for the terminator.
    if (std::sscanf(owned.c_str(), "%d/%d/%d %d:%d:%d %2s", &month, &day, &year, &hour, &minute, &second, half) != 7) {
        return std::nullopt;
    }
    const std::string meridiem(half);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 1 || hour > 12 || minute > 59 || second > 59 ||
        minute < 0 || second < 0 || (meridiem != "AM" && meridiem != "PM")) {
        return std::nullopt;
    }
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    const int hour24 = hour % 12 + (meridiem == "PM" ? 12 : 0);
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Catches days the range test lets through, such as 2/30, or 2/29 outside a leap year.
    if (!date.ok()) return std::nullopt;
    return FromFields(year, month, day, hour24, minute, second, 0, DateTimeKind::Local);
}

} // namespace engine
