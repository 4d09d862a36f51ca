#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// TEXT read as --since's or --until's time, in UTC milliseconds: a date
// ("2027-01-02"), or a date and a time ("2027-01-02T06:00", seconds
// optional, "T" or a space between), with an offset ("Z", "+01:00") or in
// the local zone of this computer. A date alone is its day's start, or with
// END_OF_DAY its last millisecond, so that --until DAY includes the day.
// None for any other text.
std::optional<int64_t> lineTime(std::string_view text, bool endOfDay);

// "CET, UTC+01:00": this computer's zone now, as the page names it.
std::string localZoneText();

// When DATE starts in the local zone of this computer, in UTC milliseconds:
// its midnight, or its first moment on a day whose clocks skip midnight.
std::optional<int64_t> localDayStart(std::chrono::year_month_day date);
