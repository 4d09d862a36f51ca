/*
 * Reads what the command line says about the results' database and turns it into texts for the
 * driver and for people. resultsTarget() decides between a connection string and a file, and masks
 * the passwords in the copy to show. maskedPasswords() and untracedConnectionString() walk the
 * attributes of a connection string, and both leave it to valueEnd() to find where a value ends,
 * so that braces mean the same to each. The functions share no state but constants.
 */
#include "ResultsTarget.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view ResultsOption = "--results";
constexpr std::string_view Mask = "***";
// The attributes that hold a password, in upper case.
constexpr std::array<std::string_view, 2> PasswordKeys = {"PWD", "PASSWORD"};
// PostgreSQL's driver's traces, in upper case, and how they are turned off.
constexpr std::array<std::string_view, 2> TraceKeys = {"COMMLOG", "DEBUG"};
// Holds one attribute for each of TraceKeys: a key added there is taken out of the string, and is
// turned off only if it is added here too.
constexpr std::string_view NoTraces = "CommLog=0;Debug=0";

std::string upper(std::string_view text)
{
    std::string result(text);
    // The cast matters: toupper is undefined for a negative char, which a byte of a UTF-8
    // character may be.
    for (char &c : result)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

bool startsIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && upper(text.substr(0, start.size())) == upper(start);
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Where the value that starts at FROM ends: at the next ";", or for a value
// in braces after its "}", where "}}" stands for one "}".
std::size_t valueEnd(std::string_view text, std::size_t from)
{
    std::size_t at = from;
    // Blanks before a brace are passed over, so that "PWD= {a;b}" is still read as a value in
    // braces.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    if (at < text.size() && text[at] == '{') {
        // For "{a}}b;c};X=1" the pair at 2 and 3 is skipped, the ";" at 5 is part of the value,
        // the "}" at 7 closes it, and the result is 8, the ";" that follows.
        for (++at; at < text.size(); ++at)
            if (text[at] == '}') {
                if (at + 1 < text.size() && text[at + 1] == '}')
                    ++at;
                else
                    return text.find(';', at + 1) == std::string_view::npos
                               ? text.size()
                               : text.find(';', at + 1);
            }
        // A brace that is not closed makes all the rest the value, so a password in it is masked
        // to the end of the text.
        return text.size();
    }
    const std::size_t semicolon = text.find(';', from);
    return semicolon == std::string_view::npos ? text.size() : semicolon;
}

} // namespace

ResultsTarget resultsTarget(std::string text)
{
    ResultsTarget target;
    // "results.db" is a file and so is "Server=x", while "Server=x;Database=y" is a connection
    // string for its ";". Blanks in front do not matter to the choice but stay in the target's
    // text.
    const bool connectionString = startsIgnoringCase(trimmed(text), "DSN=")
                                  || startsIgnoringCase(trimmed(text), "Driver=")
                                  || text.find(';') != std::string::npos;
    target.kind = connectionString ? ResultsTarget::Kind::ConnectionString
                                   : ResultsTarget::Kind::SqliteFile;
    target.shown = connectionString ? maskedPasswords(text) : text;
    // Moved last, since the lines above still read it.
    target.text = std::move(text);
    return target;
}

std::string maskedPasswords(std::string_view text)
{
    std::string masked;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t equals = text.find('=', at);
        if (equals == std::string_view::npos)
            break;
        // The key is what follows the last ";" before the "=".
        const std::size_t semicolon = text.rfind(';', equals);
        // A ";" before AT belongs to the attribute already copied. In "DSN=line;;PWD=x" the second
        // pass starts at 9, finds the ";" there and takes the key from 10.
        const std::size_t keyStart
            = semicolon == std::string_view::npos || semicolon < at ? at : semicolon + 1;
        const std::string key = upper(trimmed(text.substr(keyStart, equals - keyStart)));
        const bool password
            = std::find(PasswordKeys.begin(), PasswordKeys.end(), key) != PasswordKeys.end();
        const std::size_t end = valueEnd(text, equals + 1);
        // Copied from AT and not from the key, so that pieces without "=" in front of the key are
        // kept.
        masked.append(text.substr(at, equals + 1 - at));
        if (password)
            masked.append(Mask);
        else
            masked.append(text.substr(equals + 1, end - equals - 1));
        at = end;
        if (at < text.size()) {
            masked.push_back(';');
            ++at;
        }
    }
    // What is left holds no "=", so there is no value in it to mask.
    masked.append(text.substr(std::min(at, text.size())));
    return masked;
}

std::vector<std::string> maskedCommandLine(std::vector<std::string> arguments)
{
    const std::string prefix = std::string(ResultsOption) + "=";
    // Argument 0 is the program itself. An option at the very end has no value and is left as it
    // is, and so is a file name, whose shown text is the text given.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == ResultsOption && i + 1 < arguments.size())
            arguments[i + 1] = resultsTarget(arguments[i + 1]).shown;
        else if (arguments[i].starts_with(prefix))
            arguments[i] = prefix + resultsTarget(arguments[i].substr(prefix.size())).shown;
    }
    return arguments;
}

std::string untracedConnectionString(std::string_view text)
{
    std::string kept;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t equals = text.find('=', at);
        const std::size_t semicolon = text.find(';', at);
        // A piece without "=" before its ";" is kept as it is.
        const bool attribute = equals != std::string_view::npos
                               && (semicolon == std::string_view::npos || equals < semicolon);
        // An attribute may hold a ";" within braces, so its end comes from valueEnd() and not from
        // the next ";".
        const std::size_t end = attribute ? valueEnd(text, equals + 1)
                                : semicolon == std::string_view::npos ? text.size()
                                                                      : semicolon;
        const std::string_view piece = text.substr(at, end - at);
        const bool trace
            = attribute
              && std::find(TraceKeys.begin(), TraceKeys.end(),
                           upper(trimmed(text.substr(at, equals - at))))
                     != TraceKeys.end();
        // Each kept piece gets its own ";", so the closing attributes can follow directly:
        // "DSN=line;Debug=1" becomes "DSN=line;CommLog=0;Debug=0".
        if (!trace && !trimmed(piece).empty())
            kept.append(piece).push_back(';');
        at = end + 1;
    }
    return kept.append(NoTraces);
}

std::optional<std::chrono::milliseconds> resultsTimeout(std::string_view text)
{
    double seconds = 0;
    const char *end = text.data() + text.size();
    // The fixed format takes no exponent, and from_chars no blank or "+" in front; read.ptr must
    // reach the end, so "10s" is refused.
    const auto read = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
    // Written as !(seconds > 0) to refuse NaN too. The upper bound is tested before the conversion
    // to int64_t, which a larger value could overflow.
    if (read.ec != std::errc() || read.ptr != end || !(seconds > 0)
        || seconds * 1000 > double(LongestResultsTimeout.count()))
        return std::nullopt;
    // At least a millisecond: a positive number is some time to wait.
    return std::chrono::milliseconds(std::max<int64_t>(1, int64_t(std::ceil(seconds * 1000))));
}

std::string timeoutText(std::chrono::milliseconds timeout)
{
    std::string text = std::to_string(timeout.count() / 1000);
    if (const auto part = timeout.count() % 1000; part != 0) {
        // Adding 1000 keeps the zeros in front: 2050 ms has the part 50, "1050" gives "050", and
        // without its last zero the text is "2.05 s".
        std::string decimals = std::to_string(1000 + part).substr(1);
        decimals.erase(decimals.find_last_not_of('0') + 1);
        text += "." + decimals;
    }
    return text + " s";
}

std::chrono::seconds loginTimeout(std::chrono::milliseconds timeout)
{
    return std::chrono::ceil<std::chrono::seconds>(timeout);
}

std::string sqliteConnectionString(const std::string &driver, const std::string &file,
                                   std::chrono::milliseconds busyTimeout)
{
    // The driver's busy timeout is in milliseconds. StepAPI has it hand
    // over a query's rows as SQLite steps through them: without it, it reads
    // every row of the result into memory before the first is fetched.
    return "Driver={" + driver + "};Database=" + file + ";Timeout="
           + std::to_string(busyTimeout.count()) + ";StepAPI=1;";
}

std::string sqliteDriver(const std::vector<std::string> &drivers)
{
    for (const std::string &driver : drivers)
        if (driver.find("SQLite3") != std::string::npos)
            return driver;
    return {};
}
