#include "LocalTimeText.h"

#include <cstdio>
#include <ctime>

namespace {

std::tm localCalendar(std::time_t moment)
{
    std::tm calendar{};
#ifdef _WIN32
    localtime_s(&calendar, &moment);
#else
    localtime_r(&moment, &calendar);
#endif
    return calendar;
}

} // namespace

std::string iso8601Text(const LocalTime &moment)
{
    const auto offset = moment.offsetFromUtc.count();
    const auto absoluteOffset = offset < 0 ? -offset : offset;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03d%c%02d:%02d",
                  static_cast<int>(moment.date.year()),
                  static_cast<unsigned>(moment.date.month()),
                  static_cast<unsigned>(moment.date.day()),
                  static_cast<int>(moment.time.hours().count()),
                  static_cast<int>(moment.time.minutes().count()),
                  static_cast<int>(moment.time.seconds().count()),
                  static_cast<int>(moment.time.subseconds().count()), offset < 0 ? '-' : '+',
                  static_cast<int>(absoluteOffset / 60), static_cast<int>(absoluteOffset % 60));
    return text;
}

// The C library knows the time zone's rules; the offset is the difference
// between the wall-clock reading taken as UTC and the moment itself.
LocalTime localTime(std::chrono::system_clock::time_point moment)
{
    using namespace std::chrono;
    const auto wholeSeconds = floor<seconds>(moment);
    const std::tm wall = localCalendar(system_clock::to_time_t(wholeSeconds));
    const year_month_day date{year{wall.tm_year + 1900}, month{unsigned(wall.tm_mon + 1)},
                              day{unsigned(wall.tm_mday)}};
    const auto wallSinceMidnight = hours{wall.tm_hour} + minutes{wall.tm_min}
                                   + seconds{wall.tm_sec};
    const sys_seconds wallAsUtc = sys_days{date} + wallSinceMidnight;
    const auto fraction = duration_cast<milliseconds>(moment - wholeSeconds);
    return {date, hh_mm_ss{duration_cast<milliseconds>(wallSinceMidnight) + fraction},
            duration_cast<minutes>(wallAsUtc - wholeSeconds)};
}
