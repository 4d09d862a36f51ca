#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A moment as the clock on the wall showed it, and how far that clock was
// ahead of UTC.
struct LocalTime
{
    std::chrono::year_month_day date;
    std::chrono::hh_mm_ss<std::chrono::milliseconds> time;
    std::chrono::minutes offsetFromUtc;
};

// ISO 8601 with milliseconds and the offset: "2026-12-15T14:40:01.123+01:00".
std::string iso8601Text(const LocalTime &moment);

// The moment in the user's time zone, as the system's time-zone rules give it.
LocalTime localTime(std::chrono::system_clock::time_point moment);
// The same of a moment in milliseconds since 1970 UTC, which reach years
// that the system clock's nanoseconds do not (after 2262): a time read from
// a database.
LocalTime localTimeOfUtcMs(int64_t utcMs);

// The moment as a clock OFFSET_FROM_UTC ahead of UTC showed it, to the
// millisecond: for showing a run's times as its own computer showed them.
LocalTime localTimeAt(std::chrono::system_clock::time_point moment,
                      std::chrono::minutes offsetFromUtc);

// What iso8601Text wrote, read back; nothing for any other text.
std::optional<LocalTime> parsedIso8601(std::string_view text);

// The moment a local time names, to the millisecond.
std::chrono::sys_time<std::chrono::milliseconds> momentOf(const LocalTime &moment);
