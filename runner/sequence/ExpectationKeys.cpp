/*
 * Looks up, holds and checks what a step may expect, driven by the rows of the ExpectationKeys
 * table. A key's index in that table stands for it throughout: expectationKeyNamed finds it, and
 * Expectations files the value and its measurement under it. The row's form settles which
 * alternative of Expected the value must be, so set refuses any other and the getters can take
 * theirs by std::get. The UnmeetableExpectations functions return a message for a value that can
 * never be met, and an empty string otherwise.
 */
#include "ExpectationKeys.h"

#include "QuotedText.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

KeyValue shownNumber(const std::string &rendering)
{
    double value = 0;
    // Reads a decimal point whatever the locale and stops at the first character that is no part
    // of the number, so "12.5 ms" gives 12.5; a text that starts with no number leaves the 0.
    std::from_chars(rendering.data(), rendering.data() + rendering.size(), value);
    return {value, rendering};
}

std::optional<std::size_t> expectationKeyNamed(std::string_view name)
{
    for (std::size_t i = 0; i < ExpectationKeyCount; ++i)
        if (ExpectationKeys[i].name == name)
            return i;
    return std::nullopt;
}

std::span<const std::string_view> expectKeysOf(Call call)
{
    // Built at the first call and kept until the program ends, so the spans handed out stay valid.
    // For each call, the keys that every library call takes come first, then the rest, both in the
    // table's order.
    static const auto byCall = [] {
        // Done is the last of Call, so its value plus one makes a list for each of the seven
        // calls; a call added after it would make at() below throw.
        std::array<std::vector<std::string_view>, static_cast<std::size_t>(Call::Done) + 1> lists;
        for (std::size_t c = 0; c < lists.size(); ++c) {
            const Call listed = static_cast<Call>(c);
            for (bool everyCalls : {true, false})
                for (const ExpectationKey &key : ExpectationKeys)
                    if (key.calls.has(listed) && (key.calls == EveryLibraryCall) == everyCalls)
                        lists[c].push_back(key.name);
        }
        return lists;
    }();
    return byCall.at(static_cast<std::size_t>(call));
}

bool inItsForm(KeyForm form, const Expected &value)
{
    switch (form) {
    case KeyForm::CellLimit:
    case KeyForm::ShownLimit: return std::holds_alternative<Limit>(value);
    case KeyForm::StatusBits: return std::holds_alternative<StatusLimit>(value);
    case KeyForm::ShownText: return std::holds_alternative<std::string>(value);
    case KeyForm::CallTimeMax: return std::holds_alternative<double>(value);
    case KeyForm::FailedMax: return std::holds_alternative<uint64_t>(value);
    }
    return false;
}

namespace {

// Each alternative here has to agree with inItsForm, because the constructor stores it without
// that check.
Expected zeroOf(KeyForm form)
{
    switch (form) {
    case KeyForm::CellLimit:
    case KeyForm::ShownLimit: return Limit{0, {}, {}};
    case KeyForm::StatusBits: return StatusLimit{};
    case KeyForm::ShownText: return std::string();
    case KeyForm::CallTimeMax: return 0.0;
    case KeyForm::FailedMax: return uint64_t(0);
    }
    return {};
}

// A key is found by its name: a second row of one name would never be read.
constexpr bool namesOnce()
{
    for (std::size_t i = 0; i < ExpectationKeyCount; ++i)
        for (std::size_t j = i + 1; j < ExpectationKeyCount; ++j)
            if (ExpectationKeys[i].name == ExpectationKeys[j].name)
                return false;
    return true;
}

static_assert(namesOnce(), "each key's name is in one row");

// Only a library call returns a value to expect.
constexpr bool takenByLibraryCalls()
{
    for (const ExpectationKey &key : ExpectationKeys)
        if (key.calls.has(Call::Wait))
            return false;
    return true;
}

static_assert(takenByLibraryCalls(), "no key is a wait's");

constexpr std::size_t CodeKey = expectationKey("code");
constexpr std::size_t MaxMsKey = expectationKey("max_ms");
constexpr std::size_t MaxFailedKey = expectationKey("max_failed");

} // namespace

Expectations::Expectations()
{
    // A key with no default stays empty, which maxMs returns as no value.
    for (std::size_t i = 0; i < ExpectationKeyCount; ++i)
        if (ExpectationKeys[i].zeroByDefault)
            m_byKey[i] = zeroOf(ExpectationKeys[i].form);
}

void Expectations::set(std::size_t key, Expected value, Measurement measurement)
{
    // at() throws for a key out of range before the plain indexing below can use it.
    std::optional<Expected> &held = m_byKey.at(key);
    if (!inItsForm(ExpectationKeys[key].form, value))
        throw std::invalid_argument("an expectation of \"" + std::string(ExpectationKeys[key].name)
                                    + "\" not in its key's form");
    // Stored only after the check, so a refused value leaves the earlier one in place.
    held = std::move(value);
    if (ExpectationKeys[key].measured != Measured::No)
        m_measurements[key] = std::move(measurement);
}

const Limit &Expectations::code() const
{
    // Dereferenced without a test: the key must hold a value by default or have been set before.
    return std::get<Limit>(*m_byKey[CodeKey]);
}

std::optional<double> Expectations::maxMs() const
{
    if (!m_byKey[MaxMsKey])
        return std::nullopt;
    return std::get<double>(*m_byKey[MaxMsKey]);
}

uint64_t Expectations::maxFailed() const
{
    return std::get<uint64_t>(*m_byKey[MaxFailedKey]);
}

namespace UnmeetableExpectations {

// A reply's four cells show a character each, their low bytes, up to the
// first zero.
std::string replyCharacters(const Expected &expected)
{
    const std::string &text = std::get<std::string>(expected);
    std::size_t characters = 0;
    // Counts UTF-8 characters by passing over continuation bytes, whose top two bits are 10: "é"
    // is two bytes but one character.
    for (const char byte : text)
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    if (characters <= std::tuple_size_v<ReplyData> && text.find('\0') == std::string::npos)
        return {};
    return "string " + quoted(text.substr(0, 40) + (text.size() > 40 ? "…" : ""))
           + " can never be shown: a reply shows 4 characters at most, up to its first zero";
}

// Each of the four cells in two to eight upper-case hexadecimal digits,
// then an h.
std::string replyDword(const Expected &expected)
{
    const std::string &text = std::get<std::string>(expected);
    const std::size_t digits = text.size() - (text.ends_with('h') ? 1 : 0);
    // The test for the h comes first, so an empty text never gets as far as end() - 1. "05040302h"
    // has 8 digits and passes; lower-case digits or a missing h do not.
    const bool hexadecimal =
        text.ends_with('h') && digits >= 8 && digits <= 32
        && std::all_of(text.begin(), text.end() - 1, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
    if (hexadecimal)
        return {};
    return "dword " + quoted(text.substr(0, 40) + (text.size() > 40 ? "…" : ""))
           + " can never be shown: a reply shows 8 to 32 hexadecimal digits (0-9, A-F) and an h, "
             "as \"05040302h\"";
}

std::string callTime(const Expected &expected)
{
    const double milliseconds = std::get<double>(expected);
    // Zero, a negative number and a NaN all fail this comparison and get the message.
    if (milliseconds > 0)
        return {};
    char text[32];
    // to_chars writes no terminating zero, so the text's end is taken from written.ptr; the
    // shortest form of a double fits in 32 characters.
    const auto written = std::to_chars(text, text + sizeof text, milliseconds);
    return "max_ms " + std::string(text, written.ptr)
           + " can never be met: every call takes some time";
}

} // namespace UnmeetableExpectations
