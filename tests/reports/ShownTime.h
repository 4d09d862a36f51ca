#pragma once

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

// The moment a report's time names ("2026-03-02T09:00:00.000+01:00": local
// time, to the millisecond, and its offset from UTC), read here apart from
// the code that writes it, so that a test holds it against the moment told
// whatever time zone the test runs in.
inline std::optional<std::chrono::system_clock::time_point> momentShown(const std::string &text)
{
    using namespace std::chrono;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    int offsetHours = 0, offsetMinutes = 0;
    char sign = 0;
    int read = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c%2d:%2d%n", &year, &month, &day,
                    &hour, &minute, &second, &millisecond, &sign, &offsetHours, &offsetMinutes,
                    &read)
            != 10
        || read != int(text.size()) || (sign != '+' && sign != '-'))
        return std::nullopt;
    const auto local = sys_days{std::chrono::year{year} / month / day} + hours(hour)
                       + minutes(minute) + seconds(second) + milliseconds(millisecond);
    const minutes offset = hours(offsetHours) + minutes(offsetMinutes);
    return sign == '+' ? local - offset : local + offset;
}
