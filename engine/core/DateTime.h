#pragma once
// A calendar date and time to the millisecond, with its kind (UTC, local, or unspecified),
// stored as the wall-clock value counted from 1970-01-01 00:00 of that kind. Formatting is
// always the classic, English way whatever the user's locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    DateTime() = default;
    static DateTime FromWallMillis(std::int64_t wallMillis, DateTimeKind kind) { return DateTime(wallMillis, kind); }
    static DateTime FromUnixMillis(std::int64_t unixMillis) { return DateTime(unixMillis, DateTimeKind::Utc); }
    static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime UtcNow();
    static DateTime Now();  // local

    DateTimeKind Kind() const { return kind; }
    std::int64_t WallMillis() const { return wallMillis; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Whole days since 1970-01-01 of the date (negative before it).
    std::int64_t DayNumber() const;
    DateTime Date() const;  // midnight of the same day, same kind

    // Conversions; an unspecified time counts as local for ToUniversalTime and as UTC for
    // ToLocalTime, as the usual desktop runtimes do.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    std::int64_t ToUnixMillis() const { return ToUniversalTime().wallMillis; }

    DateTime AddMillis(std::int64_t millis) const { return DateTime(wallMillis + millis, kind); }

    // Custom patterns with yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, fff, tt.
    std::string Format(std::string_view pattern) const;
    // The English default text, "M/d/yyyy h:mm:ss tt" ("12/26/2026 7:05:09 AM").
    std::string ToString() const { return Format("M/d/yyyy h:mm:ss tt"); }
    // Reads the English default text back (a local time); nullopt when it does not parse.
    static std::optional<DateTime> ParseDefault(std::string_view text);

    bool operator==(const DateTime& other) const = default;

private:
    DateTime(std::int64_t millis, DateTimeKind dateKind) : wallMillis(millis), kind(dateKind) {}
    std::int64_t wallMillis = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

} // namespace engine
