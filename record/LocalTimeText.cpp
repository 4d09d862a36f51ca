#include "LocalTimeText.h"

#include <charconv>
#include <ctime>
#include <iterator>

namespace {

std::tm localCalendar(std::time_t moment)
{
    // Both calls below fill this local struct instead of a shared static one; they take their two
    // arguments in opposite order.
    std::tm calendar{};
#ifdef _WIN32
    localtime_s(&calendar, &moment);
#else
    localtime_r(&moment, &calendar);
#endif
    return calendar;
}

// The value in decimal with leading zeros up to WIDTH digits.
void appendDigits(std::string &text, long long value, int width)
{
    // A 64-bit value needs at most 20 characters, sign included, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    const auto length = static_cast<int>(written - digits);
    if (length < width)
        text.append(static_cast<std::size_t>(width - length), '0');
    text.append(digits, written);
}

} // namespace

// Ten times a second the record needs this text; printf's machinery is the
// slowest part of a row when its code has gone cold between ticks.
std::string iso8601Text(const LocalTime &moment)
{
    const auto offset = moment.offsetFromUtc.count();
    // The sign is written on its own, so hours and minutes are split from the magnitude: -90 gives
    // "-01:30".
    const auto absoluteOffset = offset < 0 ? -offset : offset;
    std::string text;
    text.reserve(29);
    appendDigits(text, static_cast<int>(moment.date.year()), 4);
    text += '-';
    appendDigits(text, static_cast<unsigned>(moment.date.month()), 2);
    text += '-';
    appendDigits(text, static_cast<unsigned>(moment.date.day()), 2);
    text += 'T';
    appendDigits(text, moment.time.hours().count(), 2);
    text += ':';
    appendDigits(text, moment.time.minutes().count(), 2);
    text += ':';
    appendDigits(text, moment.time.seconds().count(), 2);
    text += '.';
    appendDigits(text, moment.time.subseconds().count(), 3);
    text += offset < 0 ? '-' : '+';
    appendDigits(text, absoluteOffset / 60, 2);
    text += ':';
    appendDigits(text, absoluteOffset % 60, 2);
    return text;
}

// The C library knows the time zone's rules; the offset is the difference
// between the wall-clock reading taken as UTC and the moment itself.
LocalTime localTime(std::chrono::system_clock::time_point moment)
{
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the fraction from going negative before 1970: -0.25 s
    // becomes -1 s plus 750 ms.
    const auto wholeSeconds = floor<seconds>(moment);
    const std::tm wall = localCalendar(system_clock::to_time_t(wholeSeconds));
    // std::tm counts years from 1900 and months from 0.
    const year_month_day date{year{wall.tm_year + 1900}, month{unsigned(wall.tm_mon + 1)},
                              day{unsigned(wall.tm_mday)}};
    const auto wallSinceMidnight = hours{wall.tm_hour} + minutes{wall.tm_min}
                                   + seconds{wall.tm_sec};
    // A wall clock of 14:40:01 at the moment 13:40:01 UTC gives an offset of +60 minutes.
    const sys_seconds wallAsUtc = sys_days{date} + wallSinceMidnight;
    const auto fraction = duration_cast<milliseconds>(moment - wholeSeconds);
    return {date, hh_mm_ss{duration_cast<milliseconds>(wallSinceMidnight) + fraction},
            duration_cast<minutes>(wallAsUtc - wholeSeconds)};
}
