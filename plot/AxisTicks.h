#pragma once

#include <string>
#include <vector>

struct Tick {
    double value = 0;
    std::string label;
};

// An axis from LOW to HIGH with its ticks. Values are in the plotted
// series' own unit (seconds on a time axis); labels in UNIT, which is SCALE
// of those values.
struct Axis {
    double low = 0;
    double high = 0;
    std::vector<Tick> ticks;
    std::string unit;
    double scale = 1;
};

// Ticks at 1, 2 or 5 × 10^n covering [low, high] (widened to the ticks round
// it; low == high, or non-finite input, still gives a sensible axis), about
// `ticks` of them. Labels always use a decimal point '.', whatever the
// locale, with only as many decimals as the step needs ("0.25", "1", "-3.5",
// "2000000"). unit stays empty.
Axis valueAxis(double low, double high, int ticks = 6);
// An axis from exactly LOW to HIGH (finite, LOW below HIGH), with the round
// ticks that fall within it: for bins whose edges the axis must not pass.
Axis valueAxisWithin(double low, double high, int ticks = 6);

// An axis of a register's values from LOW to HIGH (at least 0): ticks at a
// power of two, labelled in uppercase hexadecimal with an "h" ("0h", "80h",
// "1F4h"), about `ticks` of them.
Axis hexadecimalAxis(double low, double high, int ticks = 6);

// Seconds since a step started, from 0 to at least spanSeconds: the unit
// "s", "min" or "h" as the span needs (under 2 min: s; under 2 h: min; else
// h), ticks at readable steps of that unit (1, 2, 5, 10, 15, 30 ... of it),
// labels in that unit; `scale` is seconds per unit. Tick values, low and
// high stay in seconds.
Axis timeAxis(double spanSeconds);

// A stretch of the time axis TIME in its unit, "12.3–12.4 s", with a decimal
// more than tells its ends apart.
std::string stretchText(double start, double end, const Axis &time);
