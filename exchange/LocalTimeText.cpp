/*
 * Converts between moments in UTC and wall-clock readings that carry their own offset, and between
 * such readings and their fixed-width text. localTime cuts a moment to milliseconds and hands it
 * to localTimeOfUtcMs, which asks the C library for the zone's rules; localTimeAt uses only the
 * offset it is given. Since the offset travels with the reading, momentOf needs no time zone to
 * get back to UTC.
 */
#include "LocalTimeText.h"

#include <charconv>
#include <system_error>
#include <ctime>
#include <iterator>

namespace {

std::tm localCalendar(std::time_t moment)
{
    std::tm calendar{};
#ifdef _WIN32
    // The two functions take their arguments in opposite order; both fill the caller's own
    // structure.
    localtime_s(&calendar, &moment);
#else
    localtime_r(&moment, &calendar);
#endif
    return calendar;
}

// The value in decimal with leading zeros up to WIDTH digits.
void appendDigits(std::string &text, long long value, int width)
{
    // Room for any 64-bit value: at most 19 digits and a sign.
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    const auto length = static_cast<int>(written - digits);
    // Value 7 at width 3 gets two zeros and becomes "007"; a value wider than WIDTH is written
    // whole.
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
    // The sign is written apart from the digits, as -30 / 60 is 0 and would lose it. An offset of
    // -90 minutes gives 90 / 60 = 1 and 90 % 60 = 30, so "-01:30".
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
LocalTime localTimeOfUtcMs(int64_t utcMs)
{
    using namespace std::chrono;
    const sys_time<milliseconds> moment{milliseconds(utcMs)};
    // Floor, not truncation, keeps the milliseconds left over from 0 to 999 before 1970 too: -1 ms
    // is second -1 plus 999 ms.
    const auto wholeSeconds = floor<seconds>(moment);
    const std::tm wall = localCalendar(std::time_t(wholeSeconds.time_since_epoch().count()));
    // The C structure counts years from 1900 and months from 0.
    const year_month_day date{year{wall.tm_year + 1900}, month{unsigned(wall.tm_mon + 1)},
                              day{unsigned(wall.tm_mday)}};
    const auto wallSinceMidnight = hours{wall.tm_hour} + minutes{wall.tm_min}
                                   + seconds{wall.tm_sec};
    // A wall reading of 14:40:01 for the moment 13:40:01 UTC differs by 60 minutes, the offset
    // +01:00.
    const sys_seconds wallAsUtc = sys_days{date} + wallSinceMidnight;
    return {date, hh_mm_ss{duration_cast<milliseconds>(wallSinceMidnight) + (moment - wholeSeconds)},
            duration_cast<minutes>(wallAsUtc - wholeSeconds)};
}

LocalTime localTime(std::chrono::system_clock::time_point moment)
{
    return localTimeOfUtcMs(
        std::chrono::floor<std::chrono::milliseconds>(moment).time_since_epoch().count());
}

LocalTime localTimeAt(std::chrono::system_clock::time_point moment,
                      std::chrono::minutes offsetFromUtc)
{
    using namespace std::chrono;
    const auto wall = floor<milliseconds>(moment) + offsetFromUtc;
    // The offset may move the date: 23:30 UTC at +60 minutes is 00:30 on the next day. Flooring to
    // days leaves a time of day that is never negative.
    const auto day = floor<days>(wall);
    return {year_month_day{day}, hh_mm_ss{wall - day}, offsetFromUtc};
}

std::optional<LocalTime> parsedIso8601(std::string_view text)
{
    using namespace std::chrono;
    // "2026-12-15T14:40:01.123+01:00": the fields' places and widths.
    if (text.size() != 29)
        return std::nullopt;
    // from_chars stops at the first character that is no digit, so the end must be reached: "1a"
    // is refused. It does accept a minus sign, which is therefore refused separately.
    auto field = [&](std::size_t at, std::size_t width, int &value) {
        const char *first = text.data() + at;
        const auto [end, error] = std::from_chars(first, first + width, value);
        return error == std::errc{} && end == first + width && first[0] != '-';
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, oh = 0, om = 0;
    // These places are read unchecked, which the length test above allows.
    const bool separators = text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':'
                            && text[16] == ':' && text[19] == '.'
                            && (text[23] == '+' || text[23] == '-') && text[26] == ':';
    if (!separators || !field(0, 4, y) || !field(5, 2, mo) || !field(8, 2, d) || !field(11, 2, h)
        || !field(14, 2, mi) || !field(17, 2, s) || !field(20, 3, ms) || !field(24, 2, oh)
        || !field(27, 2, om))
        return std::nullopt;
    const year_month_day date{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // ok() refuses days the calendar lacks, such as 30 February.
    if (!date.ok() || h > 23 || mi > 59 || s > 59 || om > 59)
        return std::nullopt;
    // The sign applies to hours and minutes together: "-01:30" is -(60 + 30) = -90 minutes.
    const minutes offset{(text[23] == '-' ? -1 : 1) * (oh * 60 + om)};
    return LocalTime{date, hh_mm_ss{hours{h} + minutes{mi} + seconds{s} + milliseconds{ms}},
                     offset};
}

std::chrono::sys_time<std::chrono::milliseconds> momentOf(const LocalTime &moment)
{
    using namespace std::chrono;
    // The offset is how far the wall clock was ahead, so it is subtracted: 14:40 at +01:00 is
    // 13:40 UTC.
    return sys_days{moment.date} + moment.time.to_duration() - moment.offsetFromUtc;
}
