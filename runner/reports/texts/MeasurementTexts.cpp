#include "MeasurementTexts.h"

#include "MeasuredValue.h"
#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace {

// A limit as the file may write it, in the fewest digits, as the reasons
// give it.
std::string limitText(double limit)
{
    return NumberText::general(limit, 15, ".");
}

} // namespace

std::string measurementLimitsText(const MeasurementResult &m)
{
    if (m.exact())
        return "(exactly " + limitText(*m.low) + ")";
    if (m.low && m.high)
        return "(" + limitText(*m.low) + " to " + limitText(*m.high) + ")";
    if (m.low)
        return "(at least " + limitText(*m.low) + ")";
    if (m.high)
        return "(at most " + limitText(*m.high) + ")";
    return {};
}

std::string measurementValueText(const MeasurementResult &m, double value)
{
    return fixedText(value, m.decimals);
}

// The mean and σ of whole numbers are seldom whole: they are shown to the
// hundredth, so that 57, 58, 57, 58, 57 reads "mean 57.40, σ 0.55".
std::string statisticText(const MeasurementResult &m, double value)
{
    return fixedText(value, m.decimals == 0 ? 2 : m.decimals);
}

std::string cpkText(double cpk)
{
    // Decided on the rounded value, so that 9.996 reads "10.0", not "10.00".
    const std::string hundredths = fixedText(cpk, 2);
    double rounded = 0;
    std::from_chars(hundredths.data(), hundredths.data() + hundredths.size(), rounded);
    return std::fabs(rounded) < 10 ? hundredths : fixedText(cpk, 1);
}

std::string measurementText(const MeasurementResult &m)
{
    const std::string limits = measurementLimitsText(m);
    const std::string afterLimits = limits.empty() ? limits : " " + limits;
    if (m.count == 1)
        return m.name + " " + measurementValueText(m, m.mean) + (m.unit.empty() ? "" : " " + m.unit)
               + afterLimits;
    std::string text = m.name + (m.unit.empty() ? "" : " [" + m.unit + "]") + ": ";
    if (m.count == 0)
        return text + "no value" + afterLimits;
    text += "n " + std::to_string(m.count) + ", min " + measurementValueText(m, m.min) + ", mean "
            + statisticText(m, m.mean) + ", max " + measurementValueText(m, m.max);
    if (m.sd)
        text += ", σ " + statisticText(m, *m.sd);
    if (m.cpk)
        text += ", Cpk " + cpkText(*m.cpk);
    if (m.missed > 0)
        text += ", missed " + std::to_string(m.missed);
    return text + afterLimits;
}
