#pragma once

#include "Call.h"
#include "CallTime.h"
#include "LibraryExchange.h"
#include "Limits.h"
#include "Measurement.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The keys of a step's expect, one row each: its name, the calls that take
// it, its form and where its value comes from in the exchange. The sequence's
// reader, the checks, the JSON Lines log and its replay, and the HTML
// report's plots all go through these rows, and each of them handles every
// form; a new key is a row here and, where the exchange lacks it, its value
// there.

// How a key is written in the sequence file and in the log, and how its
// value is held to it.
enum class KeyForm
{
    CellLimit,   // a library number, equal to a value or within a range: d1 = { min = 0, max = 3 }
    ShownLimit,  // a rendering read as the number it shows, likewise: real = { min = 120.0 }
    StatusBits,  // the status register's bits under a mask: status = { mask = 3, equals = 1 }
    ShownText,   // a rendering as the window shows it: string = "90"
    CallTimeMax, // the call's time, at most so many milliseconds: max_ms = 50
    FailedMax,   // the exchanges of a repeated send allowed to fail: max_failed = 3
};

// What a step expects of one key, as the key's form holds it: a Limit, a
// StatusLimit, a text, a time in milliseconds or a count of exchanges.
using Expected = std::variant<Limit, StatusLimit, std::string, double, uint64_t>;

// A key's value in one exchange: the number it is held to, and the text the
// window shows for it where it has one (a rendering; for a text key, all
// there is). A library number has none: it is shown in decimal.
struct KeyValue
{
    double number = 0;
    std::string_view shown;
};

// A rendering and the number it shows, read as the checks read it; the
// renderings of the library's numbers always read.
KeyValue shownNumber(const std::string &rendering);

// The calls whose expect takes a key.
class CallSet
{
public:
    constexpr CallSet(std::initializer_list<Call> calls)
    {
        for (Call call : calls)
            m_bits |= 1u << static_cast<unsigned>(call);
    }
    constexpr bool has(Call call) const { return (m_bits >> static_cast<unsigned>(call)) & 1u; }
    constexpr bool operator==(const CallSet &) const = default;

private:
    uint32_t m_bits = 0;
};

inline constexpr CallSet EveryLibraryCall{Call::Version, Call::Init,  Call::SetConfig,
                                          Call::GetConfig, Call::Send, Call::Done};

// Whether a key's values are measurements, reported with their statistics
// beside their limits, or checks, reported by their count of misses; and
// what a measurement's table may say of it beyond its name, unit and
// decimals.
enum class Measured
{
    No,
    Plain,           // version, the line parameters, the call time
    Scalable,        // real: a scale and an offset
    SignedScalable,  // d1 to d4: also signed
};

struct ExpectationKey
{
    std::string_view name;  // as the sequence file and the log write it
    CallSet calls;
    KeyForm form;
    // Where its value comes from in the exchange; none for a count of a
    // step's exchanges.
    KeyValue (*value)(const LibraryExchange &exchange);
    // Drawn against the step's time in the HTML report.
    bool plotted = false;
    // Expected to be 0 where the step does not say: a call's code, and the
    // failed exchanges a step allows. Every step holds these, whether its
    // file may set them or not.
    bool zeroByDefault = false;
    // Read from what the library writes back for a send: a send it wrote
    // no reply to has no such value to hold to its expectation.
    bool fromReply = false;
    // Why an expectation of this key no exchange can meet is refused (a
    // text the window never shows, a time no call takes); empty for one
    // that can be met. None where every value of the form can.
    std::string (*unmeetable)(const Expected &expected) = nullptr;
    // This list decides which keys are measurements, not whether a value is
    // a number: the code, the receive status, the handle and the status
    // register's bits are checks.
    Measured measured = Measured::No;

    // Whether a step of CALL holds an expectation of this key.
    constexpr bool heldFor(Call call) const { return calls.has(call) || zeroByDefault; }
};

namespace KeyValues {

inline KeyValue cell(uint32_t value)
{
    return {double(value), {}};
}

template<std::size_t Index>
KeyValue replyCell(const LibraryExchange &exchange)
{
    return cell(exchange.reply[Index]);
}

inline KeyValue text(const std::string &shown)
{
    return {0, shown};
}

} // namespace KeyValues

namespace UnmeetableExpectations {

std::string replyCharacters(const Expected &expected);
std::string replyDword(const Expected &expected);
std::string callTime(const Expected &expected);

} // namespace UnmeetableExpectations

// In the order the checks give their reasons: the code, each call's own
// values, the call's time.
inline constexpr ExpectationKey ExpectationKeys[] = {
    {"code", EveryLibraryCall, KeyForm::CellLimit,
     [](const LibraryExchange &e) { return KeyValues::cell(e.code); }, false, true},
    {"version", {Call::Version}, KeyForm::ShownLimit,
     [](const LibraryExchange &e) { return shownNumber(e.shownVersion); }, false, false, false,
     nullptr, Measured::Plain},
    {"handle", {Call::Init}, KeyForm::CellLimit,
     [](const LibraryExchange &e) { return KeyValues::cell(e.handle); }},
    {"baud", {Call::GetConfig}, KeyForm::CellLimit,
     [](const LibraryExchange &e) { return KeyValues::cell(e.parameters.baud); }, false, false,
     false, nullptr, Measured::Plain},
    {"timeout", {Call::GetConfig}, KeyForm::CellLimit,
     [](const LibraryExchange &e) { return KeyValues::cell(e.parameters.timeout); }, false,
     false, false, nullptr, Measured::Plain},
    {"repetitions", {Call::GetConfig}, KeyForm::CellLimit,
     [](const LibraryExchange &e) { return KeyValues::cell(e.parameters.repetitions); }, false,
     false, false, nullptr, Measured::Plain},
    {"rx_status", {Call::Send}, KeyForm::CellLimit,
     [](const LibraryExchange &e) { return KeyValues::cell(e.rxStatus); }, false, false, true},
    {"status", {Call::Send}, KeyForm::StatusBits,
     [](const LibraryExchange &e) {
         return KeyValue{double(e.statusRegister), e.shown.statusRegister};
     },
     true, false, true},
    {"d1", {Call::Send}, KeyForm::CellLimit, KeyValues::replyCell<0>, true, false, true,
     nullptr, Measured::SignedScalable},
    {"d2", {Call::Send}, KeyForm::CellLimit, KeyValues::replyCell<1>, true, false, true,
     nullptr, Measured::SignedScalable},
    {"d3", {Call::Send}, KeyForm::CellLimit, KeyValues::replyCell<2>, true, false, true,
     nullptr, Measured::SignedScalable},
    {"d4", {Call::Send}, KeyForm::CellLimit, KeyValues::replyCell<3>, true, false, true,
     nullptr, Measured::SignedScalable},
    {"real", {Call::Send}, KeyForm::ShownLimit,
     [](const LibraryExchange &e) { return shownNumber(e.shown.real); }, true, false, true,
     nullptr, Measured::Scalable},
    {"string", {Call::Send}, KeyForm::ShownText,
     [](const LibraryExchange &e) { return KeyValues::text(e.shown.characters); }, false, false,
     true, UnmeetableExpectations::replyCharacters},
    {"dword", {Call::Send}, KeyForm::ShownText,
     [](const LibraryExchange &e) { return KeyValues::text(e.shown.dword); }, false, false,
     true, UnmeetableExpectations::replyDword},
    {"max_ms", EveryLibraryCall, KeyForm::CallTimeMax,
     [](const LibraryExchange &e) { return KeyValue{callMilliseconds(e.callTime), {}}; },
     false, false, false, UnmeetableExpectations::callTime, Measured::Plain},
    {"max_failed", {Call::Send}, KeyForm::FailedMax, nullptr, false, true},
};

inline constexpr std::size_t ExpectationKeyCount = std::size(ExpectationKeys);

// A key's row by its name, where the program's own code needs one key.
consteval std::size_t expectationKey(std::string_view name)
{
    for (std::size_t i = 0; i < ExpectationKeyCount; ++i)
        if (ExpectationKeys[i].name == name)
            return i;
    throw "no expectation key of that name";
}

// The row of the key NAME, as a file or a log writes it; none for a name
// no key has.
std::optional<std::size_t> expectationKeyNamed(std::string_view name);

// Every key CALL's expect takes, as the messages list them: those that
// every library call takes first. None for a call that takes no expect.
std::span<const std::string_view> expectKeysOf(Call call);


// Whether VALUE is held as FORM holds its values.
bool inItsForm(KeyForm form, const Expected &value);

// What a step expects of the keys its call takes, by the keys' rows.
class Expectations
{
public:
    Expectations();

    const std::optional<Expected> &operator[](std::size_t key) const { return m_byKey.at(key); }
    // VALUE must be in the key's form; MEASUREMENT is kept for a measured
    // key only.
    void set(std::size_t key, Expected value, Measurement measurement = {});
    // How the measured key KEY is named, scaled and shown; null for a check
    // and for a key not expected. Asked of every key of every exchange, so
    // it is inline.
    const Measurement *measurement(std::size_t key) const
    {
        const std::optional<Measurement> &measurement = m_measurements.at(key);
        return measurement ? &*measurement : nullptr;
    }

    const Limit &code() const;
    std::optional<double> maxMs() const;
    uint64_t maxFailed() const;

    bool operator==(const Expectations &) const = default;

private:
    std::array<std::optional<Expected>, ExpectationKeyCount> m_byKey;
    std::array<std::optional<Measurement>, ExpectationKeyCount> m_measurements;
};
