#include "Expectations.h"

#include "CallTime.h"
#include "MeasuredValue.h"
#include "NumberText.h"
#include "ReplyRenderings.h"

namespace {

std::string numberText(double value)
{
    return NumberText::general(value, 15, ".");
}

// Each exchange is held to its limits by Limit::meets alone; the reasons'
// texts are made only for a miss.
class Checker
{
public:
    explicit Checker(std::vector<std::string> &reasons) : m_reasons(reasons) {}

    // SHOWN is the value as the reasons show it, and UNIT follows it and
    // each limit.
    void limit(const Limit &limit, std::string_view name, double value, std::string_view shown,
               const std::string &unit = {})
    {
        if (limit.meets(value))
            return;
        const std::string after = unit.empty() ? unit : " " + unit;
        const std::string what = std::string(name) + " " + std::string(shown) + after;
        if (limit.equals && value != *limit.equals)
            m_reasons.push_back(what + " is not " + numberText(*limit.equals) + after);
        if (limit.min && value < *limit.min)
            m_reasons.push_back(what + " is below its min " + numberText(*limit.min) + after);
        if (limit.max && value > *limit.max)
            m_reasons.push_back(what + " is above its max " + numberText(*limit.max) + after);
    }

    // A measurement is held to its limits by its value as it measures it:
    // a signed cell as a signed number, a scaled one in its unit.
    void measured(const Limit &limit, const ExpectationKey &key, const Measurement &measurement,
                  const Exchange &exchange)
    {
        const double value = measuredValue(key, measurement, exchange).value;
        if (limit.meets(value))
            return;
        this->limit(limit, measurementName(key, measurement), value,
                    shownValue(key, measurement, exchange), measurement.unit);
    }

    // A library number has no rendering of its own: it is shown in decimal.
    void cellLimit(const Limit &limit, std::string_view name, const KeyValue &value)
    {
        if (limit.meets(value.number))
            return;
        this->limit(limit, name, value.number,
                    NumberText::unsignedDecimal(static_cast<uint32_t>(value.number)));
    }

    void text(const std::string &expected, std::string_view name, const KeyValue &value)
    {
        if (value.shown != expected)
            m_reasons.push_back(std::string(name) + " \"" + std::string(value.shown)
                                + "\" is not \"" + expected + "\"");
    }

    void status(const StatusLimit &limit, const KeyValue &value)
    {
        const auto bits = uint32_t(value.number);
        if (limit.masked(bits) == limit.equals)
            return;
        std::string reason = "status " + std::string(value.shown);
        if (limit.mask != 0xFFFFFFFF)
            reason += " under the mask " + statusRegisterText(limit.mask) + " is "
                      + statusRegisterText(limit.masked(bits)) + ",";
        m_reasons.push_back(reason + " not " + statusRegisterText(limit.equals));
    }

    // MEASUREMENT names the call time where it is given a name.
    void callTime(double maxMs, std::chrono::nanoseconds callTime, const Measurement *measurement)
    {
        if (callTimeMeets(maxMs, callTime))
            return;
        const std::string name =
            measurement && !measurement->name.empty() ? measurement->name : "call time";
        m_reasons.push_back(name + " " + callTimeText(callTime) + " ms is above its max "
                            + numberText(maxMs) + " ms");
    }

private:
    std::vector<std::string> &m_reasons;
};

constexpr std::size_t CodeKey = expectationKey("code");

// "code 10 is not 0: Zařízení neodpovědělo": what the library says of its
// code tells a reader of the reason why the call failed.
void addLibraryText(std::vector<std::string> &reasons, std::size_t from, const std::string &text)
{
    if (text.empty())
        return;
    for (std::size_t i = from; i < reasons.size(); ++i)
        reasons[i] += ": " + text;
}

} // namespace

std::vector<std::string> unmetExpectations(const Expectations &expect, const Exchange &exchange)
{
    std::vector<std::string> reasons;
    // A send whose code is not the one expected did not go as asked: what
    // its reply's cells hold is no answer of the device's (an unanswered
    // send leaves a receive status and empty renderings), so it fails by
    // its code alone, as a send the library wrote no reply to does. Its
    // call's time is still held to its limit.
    const bool codeExpected = codeAsExpected(expect, exchange.code);
    if (!exchange.replyWritten && codeExpected)
        reasons.push_back("the library wrote no reply");
    const bool replyChecked = exchange.replyWritten && codeExpected;
    Checker check(reasons);
    for (std::size_t i = 0; i < ExpectationKeyCount; ++i) {
        const ExpectationKey &key = ExpectationKeys[i];
        const std::optional<Expected> &expected = expect[i];
        if (!expected || !key.calls.has(exchange.call) || (key.fromReply && !replyChecked))
            continue;
        const std::size_t before = reasons.size();
        // Read only by the checks that hold it as it is: a measurement reads
        // its own value, signed and scaled.
        const auto value = [&] { return key.value(exchange); };
        const Measurement *measurement = expect.measurement(i);
        switch (key.form) {
        case KeyForm::CellLimit:
        case KeyForm::ShownLimit:
            if (measurement)
                check.measured(std::get<Limit>(*expected), key, *measurement, exchange);
            else if (key.form == KeyForm::CellLimit)
                check.cellLimit(std::get<Limit>(*expected), key.name, value());
            else {
                const KeyValue shown = value();
                check.limit(std::get<Limit>(*expected), key.name, shown.number, shown.shown);
            }
            break;
        case KeyForm::StatusBits:
            check.status(std::get<StatusLimit>(*expected), value());
            break;
        case KeyForm::ShownText:
            check.text(std::get<std::string>(*expected), key.name, value());
            break;
        case KeyForm::CallTimeMax:
            check.callTime(std::get<double>(*expected), exchange.callTime, measurement);
            break;
        case KeyForm::FailedMax: break; // the step's verdict counts its failed exchanges
        }
        if (i == CodeKey)
            addLibraryText(reasons, before, exchange.errorText);
    }
    return reasons;
}

bool codeAsExpected(const Expectations &expect, uint32_t code)
{
    return expect.code().meets(double(code));
}

bool callTimeMeets(double maxMs, std::chrono::nanoseconds callTime)
{
    return std::chrono::duration<double, std::milli>(callTime).count() <= maxMs;
}

std::vector<Exchange::Measured> measuredValues(const Expectations &expect,
                                               const Exchange &exchange)
{
    std::vector<Exchange::Measured> measured;
    // An exchange that did not go as asked has no value of the device's.
    if (!exchange.finished() || !codeAsExpected(expect, exchange.code))
        return measured;
    const auto measures = [&](std::size_t i) {
        const ExpectationKey &key = ExpectationKeys[i];
        return key.calls.has(exchange.call) && (!key.fromReply || exchange.replyWritten)
               && expect.measurement(i);
    };
    // Counted first, so that their values take one allocation.
    std::size_t count = 0;
    for (std::size_t i = 0; i < ExpectationKeyCount; ++i)
        count += measures(i);
    measured.reserve(count);
    for (std::size_t i = 0; i < ExpectationKeyCount; ++i)
        if (measures(i))
            measured.push_back({i, measuredValue(ExpectationKeys[i], *expect.measurement(i),
                                                 exchange)});
    return measured;
}
