/*
 * Turns doubles into text with std::to_chars, which ignores the locale. decimalText rounds to a
 * number of decimals and hands huge and non-finite values to plainNumber, which takes the shortest
 * text that reads back as the same double.
 */
#include "PlotText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Beyond these a fixed-notation text would be long runs of digits.
constexpr double HugeMagnitude = 1e15;
constexpr double TinyMagnitude = 1e-6;

// DECIMALS below 0: as briefly as the value is read back.
std::string written(double value, std::chars_format format, int decimals)
{
    // Fixed notation of the largest double takes 309 digits.
    std::array<char, 400> text;
    const auto result = decimals < 0
                            ? std::to_chars(text.data(), text.data() + text.size(), value, format)
                            : std::to_chars(text.data(), text.data() + text.size(), value, format,
                                            decimals);
    if (result.ec != std::errc())
        return "?";
    return std::string(text.data(), result.ptr);
}

} // namespace

std::string decimalText(double value, int mostDecimals)
{
    if (!std::isfinite(value) || std::fabs(value) >= HugeMagnitude)
        return plainNumber(value);
    std::string text = written(value, std::chars_format::fixed, mostDecimals);
    // Without a point the zeros belong to the number: "100" would shrink to "1". "12.300" becomes
    // "12.3", and "5.00" becomes "5." and then "5".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    // -0.001 at two decimals is written "-0.00", which the steps above cut to "-0".
    return text == "-0" ? "0" : text;
}

std::string plainNumber(double value)
{
    // True for -0 too, which to_chars would write with its sign.
    if (value == 0)
        return "0";
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : value > 0 ? "inf" : "-inf";
    const double magnitude = std::fabs(value);
    const bool readableFixed = magnitude < HugeMagnitude && magnitude >= TinyMagnitude;
    return written(value, readableFixed ? std::chars_format::fixed : std::chars_format::general,
                   -1);
}
