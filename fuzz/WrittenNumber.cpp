/*
 * Takes a number text apart from left to right. The helpers cut what they match off the front of
 * the caller's view, so the order of the calls is the grammar, and anything left over at the end
 * refuses the text. parsedNumber knows "." alone as separator; withPointSeparator turns a text
 * with another one into that form.
 */
#include "WrittenNumber.h"

#include <cstdlib>

namespace {

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

std::string digitRun(std::string_view &text)
{
    std::size_t length = 0;
    while (length < text.size() && isDigit(text[length]))
        ++length;
    std::string digits(text.substr(0, length));
    text.remove_prefix(length);
    return digits;
}

bool consumed(std::string_view &text, char expected)
{
    if (text.empty() || text.front() != expected)
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

std::optional<WrittenNumber> parsedNumber(std::string_view text)
{
    // Copied before the helpers shorten the view; strtold also needs a terminated string, which a
    // view doesn't promise.
    const std::string whole(text);
    WrittenNumber number;
    number.negative = consumed(text, '-');
    number.integerDigits = digitRun(text);
    if (number.integerDigits.empty())
        return std::nullopt;
    if (consumed(text, '.')) {
        number.fractionDigits = digitRun(text);
        if (number.fractionDigits->empty())
            return std::nullopt;
    }
    if (consumed(text, 'E')) {
        const bool negativeExponent = consumed(text, '-');
        const std::string digits = digitRun(text);
        if (digits.empty())
            return std::nullopt;
        // Leading zeros stay, so "1E-05" gives "-05"; "1E+5" was refused above, as "+" starts no
        // digit run.
        number.exponentText = (negativeExponent ? "-" : "") + digits;
    }
    if (!text.empty())
        return std::nullopt;
    // The C locale reads "." as the separator; the fuzzers never change it.
    number.value = std::strtold(whole.c_str(), nullptr);
    return number;
}

std::optional<std::string> withPointSeparator(std::string_view text, std::string_view separator)
{
    // With "," as separator, "1.5" must not pass as if it had been written "1,5".
    if (separator != "." && text.find('.') != std::string_view::npos)
        return std::nullopt;
    std::string result;
    while (!text.empty()) {
        if (text.starts_with(separator)) {
            result.push_back('.');
            text.remove_prefix(separator.size());
        } else {
            result.push_back(text.front());
            text.remove_prefix(1);
        }
    }
    return result;
}
