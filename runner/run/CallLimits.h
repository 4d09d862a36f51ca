#pragma once

#include "DeviceLibrary.h"
#include "LibraryExchange.h"

#include <chrono>
#include <cstdint>
#include <optional>

// The longest a call waits for the device by the line parameters' promise:
// the timeout, once and once more for each repetition, in milliseconds.
uint64_t promisedMilliseconds(const LineParameters &line);

// What a call beyond its promise is still given before the library is given
// up on.
inline constexpr std::chrono::milliseconds LimitBeyondPromise{5'000};
// A call's limit while the run knows no line parameters.
inline constexpr std::chrono::milliseconds LimitWithoutLine{30'000};
// No limit is longer, whatever the line parameters promise (up to 2^64 ms),
// so that a deadline reckoned from it stays a time the clocks can hold.
inline constexpr std::chrono::milliseconds LongestLimit{std::chrono::hours(24 * 365)};

// The limit of the next calls: by default the promised bound of LINE (the
// line parameters the run has set or read, if any) plus LimitBeyondPromise,
// or LimitWithoutLine; ASKED (--call-limit) in its place. After an
// interrupt the default is the most a call gets, so that a hung library
// never holds an interrupted run longer.
CallLimit callLimit(const std::optional<LineParameters> &line,
                    std::optional<std::chrono::milliseconds> asked);
