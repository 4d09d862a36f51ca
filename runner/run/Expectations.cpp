#include "Expectations.h"

#include "CallTime.h"
#include "NumberText.h"
#include "ReplyRenderings.h"

#include <charconv>

namespace {

std::string numberText(double value)
{
    return NumberText::general(value, 15, ".");
}

class Checker
{
public:
    explicit Checker(std::vector<std::string> &reasons) : m_reasons(reasons) {}

    void limit(const std::optional<Limit> &limit, std::string_view name, double value,
               const std::string &shown)
    {
        if (!limit)
            return;
        const std::string what = std::string(name) + " " + shown;
        if (limit->equals && value != *limit->equals)
            m_reasons.push_back(what + " is not " + numberText(*limit->equals));
        if (limit->min && value < *limit->min)
            m_reasons.push_back(what + " is below its min " + numberText(*limit->min));
        if (limit->max && value > *limit->max)
            m_reasons.push_back(what + " is above its max " + numberText(*limit->max));
    }

    void limit(const std::optional<Limit> &limit, std::string_view name, uint32_t value)
    {
        this->limit(limit, name, double(value), NumberText::unsignedDecimal(value));
    }

    void text(const std::optional<std::string> &expected, std::string_view name,
              const std::string &shown)
    {
        if (expected && shown != *expected)
            m_reasons.push_back(std::string(name) + " \"" + shown + "\" is not \"" + *expected
                                + "\"");
    }

    void status(const std::optional<StatusLimit> &limit, uint32_t value, const std::string &shown)
    {
        if (!limit || (value & limit->mask) == limit->equals)
            return;
        std::string reason = "status " + shown;
        if (limit->mask != 0xFFFFFFFF)
            reason += " under the mask " + statusRegisterText(limit->mask) + " is "
                      + statusRegisterText(value & limit->mask) + ",";
        m_reasons.push_back(reason + " not " + statusRegisterText(limit->equals));
    }

private:
    std::vector<std::string> &m_reasons;
};

} // namespace

std::vector<std::string> unmetExpectations(const Expectations &expect, const Exchange &exchange)
{
    std::vector<std::string> reasons;
    if (exchange.call == Call::Wait)
        return reasons;
    Checker check(reasons);
    check.limit(expect.code, "code", exchange.code);
    switch (exchange.call) {
    case Call::Version:
        check.limit(expect.version, "version", shownNumber(exchange.shownVersion),
                    exchange.shownVersion);
        break;
    case Call::Init: check.limit(expect.handle, "handle", exchange.handle); break;
    case Call::GetConfig:
        check.limit(expect.baud, "baud", exchange.parameters.baud);
        check.limit(expect.timeout, "timeout", exchange.parameters.timeout);
        check.limit(expect.repetitions, "repetitions", exchange.parameters.repetitions);
        break;
    case Call::Send:
        check.limit(expect.rxStatus, "rx_status", exchange.rxStatus);
        check.status(expect.status, exchange.statusRegister, exchange.shown.statusRegister);
        for (std::size_t i = 0; i < expect.data.size(); ++i)
            check.limit(expect.data[i], std::string{'d', char('1' + i)}, exchange.reply[i]);
        check.limit(expect.real, "real", shownNumber(exchange.shown.real), exchange.shown.real);
        check.text(expect.characters, "string", exchange.shown.characters);
        check.text(expect.dword, "dword", exchange.shown.dword);
        break;
    default: break;
    }
    if (expect.maxMs) {
        const double ms = std::chrono::duration<double, std::milli>(exchange.callTime).count();
        if (ms > *expect.maxMs)
            reasons.push_back("call time " + callTimeText(exchange.callTime)
                              + " ms is above its max " + numberText(*expect.maxMs) + " ms");
    }
    return reasons;
}

double shownNumber(const std::string &text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool codeAsExpected(const Expectations &expect, uint32_t code)
{
    std::vector<std::string> reasons;
    Checker(reasons).limit(expect.code, "code", code);
    return reasons.empty();
}
