/*
 * Turns typed dates and times into UTC milliseconds and describes the local zone. The parser takes
 * characters off the front of its view piece by piece, so each check sees only what the earlier
 * ones left. A time with an offset is then worked out by plain arithmetic, while one without goes
 * through the system's zone rules, which also give the start of a local day.
 */
#include "LineTime.h"

#include "LocalTimeText.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace {

// Takes exactly DIGITS characters: the end check refuses a number that stops short, as "1-" does
// for a month in "2027-1-02". On failure TEXT is left unconsumed.
bool readNumber(std::string_view &text, std::size_t digits, int &value)
{
    if (text.size() < digits)
        return false;
    const auto read = std::from_chars(text.data(), text.data() + digits, value);
    if (read.ec != std::errc() || read.ptr != text.data() + digits)
        return false;
    text.remove_prefix(digits);
    return true;
}

// A mismatch consumes nothing, so a caller can try another character or treat this one as
// optional.
bool readChar(std::string_view &text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

// The moment the local zone's clocks show IN_DAY ms (whole seconds) into
// DAYS_LATER days after DATE, by the rules the system has, daylight
// saving found by the system (tm_isdst -1): a day of 23 or 25 hours is
// whole too.
std::optional<int64_t> localMoment(std::chrono::year_month_day date, int daysLater, int64_t inDay)
{
    std::tm local{};
    local.tm_year = int(date.year()) - 1900;
    local.tm_mon = int(unsigned(date.month())) - 1;
    // May run past the month's end: mktime carries 31 January plus one day, the 32nd, over to 1
    // February.
    local.tm_mday = int(unsigned(date.day())) + daysLater;
    local.tm_hour = int(inDay / 3'600'000);
    local.tm_min = int(inDay / 60'000 % 60);
    local.tm_sec = int(inDay / 1000 % 60);
    local.tm_isdst = -1;
    const std::time_t at = std::mktime(&local);
    if (at == std::time_t(-1))
        return std::nullopt;
    return int64_t(at) * 1000;
}

} // namespace

std::optional<int64_t> lineTime(std::string_view text, bool endOfDay)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readNumber(text, 4, year) || !readChar(text, '-') || !readNumber(text, 2, month)
        || !readChar(text, '-') || !readNumber(text, 2, day))
        return std::nullopt;
    // Only a date with nothing after it counts: "2027-01-02Z" is refused below for want of a time,
    // so a date alone is read in the local zone.
    const bool dateOnly = text.empty();
    if (!dateOnly) {
        if (!readChar(text, 'T') && !readChar(text, ' '))
            return std::nullopt;
        if (!readNumber(text, 2, hour) || !readChar(text, ':') || !readNumber(text, 2, minute))
            return std::nullopt;
        if (readChar(text, ':') && !readNumber(text, 2, second))
            return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    // Must come before mktime, which would quietly carry 30 February into March.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const int64_t inDay = ((int64_t(hour) * 60 + minute) * 60 + second) * 1000;
    std::optional<int> offsetMinutes;
    if (readChar(text, 'Z')) {
        offsetMinutes = 0;
    } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // The sign covers the minutes too: "-03:30" is -210 minutes.
        const int sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
        int hours = 0, minutes = 0;
        if (!readNumber(text, 2, hours) || !readChar(text, ':') || !readNumber(text, 2, minutes)
            || hours > 23 || minutes > 59)
            return std::nullopt;
        offsetMinutes = sign * (hours * 60 + minutes);
    }
    if (!text.empty())
        return std::nullopt;
    if (offsetMinutes) {
        const int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
        const int64_t lastMs = dateOnly && endOfDay ? 86'400'000 - 1 : 0;
        // The offset is subtracted to reach UTC: 06:00+01:00 is 21,600,000 - 3,600,000 =
        // 18,000,000 ms into the day, 05:00 UTC.
        return days * 86'400'000 + inDay + lastMs - int64_t(*offsetMinutes) * 60'000;
    }
    const std::optional<int64_t> at = localMoment(date, dateOnly && endOfDay ? 1 : 0, inDay);
    // The day's end is the next day's start less a millisecond.
    return at ? std::optional<int64_t>(*at - (dateOnly && endOfDay ? 1 : 0)) : std::nullopt;
}

std::optional<int64_t> localDayStart(std::chrono::year_month_day date)
{
    return localMoment(date, 0, 0);
}

std::string localZoneText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char name[64] = {};
    std::strftime(name, sizeof name, "%Z", &local);
    // Made from the same NOW as the name, so that both agree even if the clocks change in between.
    const std::string iso = iso8601Text(localTime(std::chrono::system_clock::from_time_t(now)));
    // The offset ends the ISO text: "+01:00", or "Z".
    const std::string offset = iso.back() == 'Z' ? "+00:00" : iso.substr(iso.size() - 6);
    return std::string(name) + ", UTC" + offset + " now";
}
